/*
 * Prints memos through the real Qt window into PDF files and reads the text back to check what
 * reached the pages. SetUp writes four memos with their bodies and starts the app. print() is for
 * jobs that must open no dialog, while print_through_menu() lets handlers registered beforehand
 * answer the dialogs, as the password test needs. Every job gets a PDF path of its own, so a file
 * found there comes from that job and not from an earlier one.
 */
#include "password/password_hash.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

namespace {

using fake::crlf;
using fake::page_count;
using fake::text_lines;
using text::sj;

QByteArray record(const QByteArray& title, int memo_no, const QByteArray& bunrui = sj(u8"仕事"),
                  const QByteArray& secret = {}) {
    return crlf({"2026/01/02", bunrui, title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", secret});
}

class PrintWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray long_body;
        for (int i = 1; i <= 300; ++i)
            long_body += sj(u8"本文の行 ") + QByteArray::number(i) + " " +
                         QByteArray("x").repeated(100) + "\r\n";
        // Each line takes 112 bytes plus the one to three digits of its number, 34,392 bytes in
        // all. Shortening the lines or the loop can drop the body below this bound.
        ASSERT_GT(long_body.size(), 32000);
        dir.write("kotav.dat", record("short", 1) + record("long", 2) +
                                   record("hobby", 3, sj(u8"趣味")) +
                                   record("secret", 4, sj(u8"仕事"), "SECRET"));
        dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}));
        dir.write("memo/m0000003.txt", sj(u8"趣味の本文\r\n"));
        dir.write("memo/m0000004.txt", sj(u8"秘密の本文\r\n"));
        dir.write("memo/m0000001.txt", sj(u8"一行目\r\n\r\n三行目 ABC\r\n"));
        dir.write("memo/m0000002.txt", long_body);
        ASSERT_TRUE(app.start(dir));
    }

    // Prints the memo in row through the menu. The row is set without a click, so the
    // viewer stays out of it; any dialog that opens fails the test instead of blocking it.
    void print(int row, const QString& pdf) {
        qt_testing::UnexpectedModalGuard guard;
        print_through_menu(row, pdf);
        // A fatal assertion leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(QFile::exists(pdf));
    }

    void print_through_menu(int row, const QString& pdf) {
        // The target file has to be set first, because the job starts when the action's handler
        // runs.
        app.platform.printToPdf(pdf);
        app.window().setCurrentRow("Grid1", row);
        auto* action = app.main()->findChild<QAction*>(QStringLiteral("Menu_insatu"));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // The item's handler runs from the event queue, once the trigger has returned.
        QCoreApplication::sendPostedEvents();
    }

    // Answers the password prompt with real key presses.
    static void answer_password(const QString& keys) {
        // keys is copied into the handler, which runs later, when the dialog opens.
        qt_testing::when_modal("F_passin", [keys](QWidget& dialog) {
            auto* box = dialog.findChild<QLineEdit*>("Text1");
            auto* ok = dialog.findChild<QPushButton*>("Command1");
            ASSERT_TRUE(box && ok);
            QTest::keyClicks(box, keys);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(PrintWidgetTest, BodyLinesReachThePdfWithTheBlankLineKept) {
    const QString pdf = dir.filePath("short.pdf");
    print(1, pdf);
    EXPECT_EQ(page_count(pdf), 1);
    const QStringList lines = text_lines(pdf);
    // The body is found by the text of its first line, so whatever is printed above it does not
    // matter. The blank line must then be at first + 1 and the third line at first + 2.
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
    QStringList lines = text_lines(pdf);
    for (QString& line : lines)
        line = line.trimmed();
    // Every body line is wider than the page: its run of x goes on on the next printed lines.
    for (const QString& start : {QStringLiteral("本文の行 1"), QStringLiteral("本文の行 300")}) {
        // indexOf compares whole lines, so "本文の行 10" is not taken for "本文の行 1".
        const qsizetype at = lines.indexOf(start);
        ASSERT_GE(at, 0) << start.toStdString();
        QString run;
        // Joining the lines that begin with x gives the run back wherever the page width cut it;
        // exactly 100 means nothing was lost or printed twice.
        for (qsizetype i = at + 1; i < lines.size() && lines[i].startsWith('x'); ++i)
            run += lines[i];
        EXPECT_EQ(run, QString(100, 'x')) << start.toStdString();
    }
}

TEST_F(PrintWidgetTest, FilteredListPrintsTheMemoOfTheCurrentRow) {
    // Only memo 3 is in 趣味, so row 1 of the filtered list has to print memo 3 and not memo 1.
    app.window().setCurrentIndex("Combo1", 2);
    ASSERT_EQ(app.store.listed_count, 1);
    const QString pdf = dir.filePath("hobby.pdf");
    print(1, pdf);
    const QString text = text_lines(pdf).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("趣味の本文"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("一行目")));
}

TEST_F(PrintWidgetTest, SecretMemoPrintsOnlyAfterTheCorrectPassword) {
    // The password goes straight into the running store, so the test needs neither a restart nor
    // the dialog that sets it.
    app.store.settings[0] = *password::scramble_password("pw");
    const QString refused = dir.filePath("refused.pdf");
    answer_password(QStringLiteral("px"));
    qt_testing::when_modal("MessageBox", [](QWidget& box) { box.close(); });
    // print() would not do here: its guard fails on the expected dialogs, and it demands that the
    // file exists.
    print_through_menu(4, refused);
    EXPECT_FALSE(QFile::exists(refused));

    const QString allowed = dir.filePath("allowed.pdf");
    answer_password(QStringLiteral("pw"));
    print_through_menu(4, allowed);
    ASSERT_TRUE(QFile::exists(allowed));
    EXPECT_TRUE(text_lines(allowed).join('\n').contains(QStringLiteral("秘密の本文")));
}

} // namespace
