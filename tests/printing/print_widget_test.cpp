#include "app/main_form.h"
#include "store/memo_store.h"
#include "support/store_dir.h"
#include "text/sjis.h"
#include "ui/qt/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using fake::crlf;
using text::sj;

QByteArray record(const QByteArray& title, int memo_no) {
    return crlf({"2026/01/02", sj(u8"仕事"), title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", ""});
}

// Output of a poppler tool (package poppler-utils) run on a PDF file.
QString poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " is missing: install poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().data();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int page_count(const QString& pdf) {
    for (const QString& line : poppler("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    ADD_FAILURE() << "no page count for " << pdf.toStdString();
    return 0;
}

// The text of the PDF. The CJK font maps some glyphs back to radicals (⼀ for 一), which
// compatibility normalisation undoes; the texts avoid those it cannot (⻑ for 長).
QStringList text_lines(const QString& pdf) {
    return poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .split('\n');
}

class PrintWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray long_body;
        for (int i = 1; i <= 300; ++i)
            long_body += sj(u8"本文の行 ") + QByteArray::number(i) + " " +
                         QByteArray("x").repeated(100) + "\r\n";
        ASSERT_GT(long_body.size(), 32000);
        dir.write("kotav.dat", record("short", 1) + record("long", 2));
        dir.write("memo/m0000001.txt", sj(u8"一行目\r\n\r\n三行目 ABC\r\n"));
        dir.write("memo/m0000002.txt", long_body);
        form = std::make_unique<app::MainForm>(platform, store, dir.path());
        ASSERT_TRUE(form->start());
    }

    // Prints the memo in row through the menu. The row is set without a click, so the
    // viewer stays out of it; any dialog that opens fails the test instead of blocking it.
    void print(int row, const QString& pdf) {
        platform.printToPdf(pdf);
        form->window().setCurrentRow("Grid1", row);
        QWidget* main = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("Main_form"))
                main = widget;
        ASSERT_NE(main, nullptr);
        auto* action = main->findChild<QAction*>(QStringLiteral("Menu_insatu"));
        ASSERT_NE(action, nullptr);
        qt_testing::UnexpectedModalGuard guard;
        action->trigger();
        ASSERT_TRUE(QFile::exists(pdf));
    }

    fake::StoreDir dir;
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    std::unique_ptr<app::MainForm> form;
};

TEST_F(PrintWidgetTest, BodyLinesReachThePdfWithTheBlankLineKept) {
    const QString pdf = dir.filePath("short.pdf");
    print(1, pdf);
    EXPECT_EQ(page_count(pdf), 1);
    const QStringList lines = text_lines(pdf);
    const qsizetype first = lines.indexOf(QStringLiteral("一行目"));
    ASSERT_GE(first, 0) << lines.join('|').toStdString();
    ASSERT_GT(lines.size(), first + 2);
    EXPECT_EQ(lines[first + 1].trimmed(), QString());
    EXPECT_EQ(lines[first + 2].trimmed(), QStringLiteral("三行目 ABC"));
}

TEST_F(PrintWidgetTest, LongBodyPrintsInFullOverSeveralPages) {
    const QString pdf = dir.filePath("long.pdf");
    print(2, pdf);
    EXPECT_GT(page_count(pdf), 2);
    const QString text = text_lines(pdf).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("本文の行 1 x")));
    EXPECT_TRUE(text.contains(QStringLiteral("本文の行 300 x")));
}

} // namespace
