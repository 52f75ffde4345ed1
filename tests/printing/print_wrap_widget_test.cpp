#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/qt_modal.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QAction>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using fake::crlf;
using fake::PdfLine;
using fake::PdfWords;
using text::sj;

// pdftotext rounds positions to a few hundredths of a point.
constexpr qreal ROUNDING = 0.05;

// 156 full-width characters; cut after 54 of them, the next line would start with "。".
const QString PARAGRAPH = QStringLiteral(
    "朝から冷たい雨が降っていたので、駅まで歩くのをやめて家のすぐ前にあった小さな停留所から"
    "市内へ行くバスに乗った。車内はいつもより混んでいて、窓の外の景色もよく見えなかったが、"
    "後ろの席に座った人が「明日は晴れるといいですね」と話しかけてきた。私は少し考えてから、"
    "そうですねと小さな声で答えて、もう一度窓の外を眺めた。");
const QString LATIN = QStringLiteral(
    "A memo printed on paper keeps every word the user wrote, however long its lines are: the "
    "printer driver carries the rest of a line that is wider than the paper over to the next "
    "printed line, and breaks the line between words.");
const QString WORD = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(10);
const QString TABBED = QStringLiteral("項目\t値\t備考");
// About ninety printed lines, where some fifty fit a page.
QString longer_than_a_page() {
    return PARAGRAPH.repeated(30);
}

// Digits come back from the PDF only after Japanese text.
QString short_line(int n) {
    return QStringLiteral("短い行 ") + QString::number(n);
}

QByteArray record(const QByteArray& title, int memo_no) {
    return crlf({"2026/01/02", sj(u8"仕事"), title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", QByteArray()});
}

QByteArray body_of(const QStringList& lines) {
    const text::Encoded body = text::encode(lines.join(QStringLiteral("\r\n")) + "\r\n");
    EXPECT_FALSE(body.refused);
    return body.bytes;
}

// What the program prints on: the printer's default paper and margins, in points.
QPageLayout print_page() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.pageLayout();
}

void expect_within_printable_area(const PdfWords& read) {
    const QPageLayout page = print_page();
    const QRectF area =
        page.paintRect(QPageLayout::Point).adjusted(-ROUNDING, -ROUNDING, ROUNDING, ROUNDING);
    ASSERT_FALSE(read.pages.empty());
    for (const QSizeF& size : read.pages) {
        EXPECT_NEAR(size.width(), page.fullRect(QPageLayout::Point).width(), ROUNDING);
        EXPECT_NEAR(size.height(), page.fullRect(QPageLayout::Point).height(), ROUNDING);
    }
    for (const PdfLine& line : read.lines)
        for (const fake::PdfWord& word : line.words)
            EXPECT_TRUE(area.contains(word.box))
                << word.text.toStdString() << " on page " << line.page + 1 << " at "
                << word.box.left() << "," << word.box.top() << " to " << word.box.right() << ","
                << word.box.bottom();
}

// Takes the printed lines from at on that give text, their texts put together with joint.
std::vector<PdfLine> take_lines(const PdfWords& read, size_t& at, const QString& text,
                                const QString& joint) {
    std::vector<PdfLine> taken;
    QString printed;
    while (at < read.lines.size() && printed.size() < text.size()) {
        if (!taken.empty())
            printed += joint;
        printed += read.lines[at].text();
        taken.push_back(read.lines[at++]);
    }
    EXPECT_EQ(printed, text);
    return taken;
}

// The usual Japanese line breaking: no printed line starts with a closing mark or ends
// with an opening one.
void expect_japanese_breaks(const std::vector<PdfLine>& lines) {
    const QString no_start = QStringLiteral("。、」）");
    const QString no_end = QStringLiteral("「（");
    for (const PdfLine& line : lines) {
        const QString text = line.text();
        EXPECT_FALSE(no_start.contains(text.front())) << text.toStdString();
        EXPECT_FALSE(no_end.contains(text.back())) << text.toStdString();
    }
}

class PrintWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList wide = {PARAGRAPH, LATIN, WORD, TABBED, QString()};
        for (int n = 1; n <= 90; ++n)
            wide << short_line(n);
        ASSERT_EQ(PARAGRAPH.size(), 156);
        ASSERT_EQ(LATIN.size(), 225);
        dir.write("kotav.dat", record("wide", 1) + record("page", 2));
        dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事")}));
        dir.write("memo/m0000001.txt", body_of(wide));
        dir.write("memo/m0000002.txt", body_of({QStringLiteral("前書き"), longer_than_a_page(),
                                                QStringLiteral("後書き")}));
        ASSERT_TRUE(app.start(dir));
    }

    // Prints the memo in row through the menu and reads the words back from the PDF.
    PdfWords print(int row) {
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        qt_testing::UnexpectedModalGuard guard;
        app.platform.printToPdf(pdf);
        app.window().setCurrentRow("Grid1", row);
        auto* action = app.main()->findChild<QAction*>(QStringLiteral("Menu_insatu"));
        EXPECT_NE(action, nullptr);
        if (!action)
            return {};
        action->trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QFile::exists(pdf));
        return fake::words_of(pdf);
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(PrintWrapTest, WideLinesGoOnOnTheNextPrintedLinesAndTheShortOnesFollowInOrder) {
    const PdfWords read = print(1);
    expect_within_printable_area(read);
    size_t at = 0;

    const std::vector<PdfLine> paragraph = take_lines(read, at, PARAGRAPH, QString());
    EXPECT_GT(paragraph.size(), 1u);
    expect_japanese_breaks(paragraph);
    ASSERT_FALSE(paragraph.empty());
    const qreal pitch = paragraph.size() > 1 ? paragraph[1].top() - paragraph[0].top() : 0;

    // Breaks inside a word would come back as one more space.
    EXPECT_GT(take_lines(read, at, LATIN, QStringLiteral(" ")).size(), 1u);
    EXPECT_GT(take_lines(read, at, WORD, QString()).size(), 1u);

    ASSERT_LT(at, read.lines.size());
    const PdfLine& tabbed = read.lines[at++];
    ASSERT_EQ(tabbed.words.size(), 3u) << tabbed.text().toStdString();
    EXPECT_EQ(tabbed.text(), QStringLiteral("項目 値 備考"));
    // Tab stops every eight half-width cells, a cell half a full-width character: "項目"
    // takes four cells, "値" two.
    const qreal cell = tabbed.words[1].box.width() / 2;
    const qreal start = tabbed.words[0].box.left();
    EXPECT_NEAR(tabbed.words[1].box.left() - start, 8 * cell, ROUNDING);
    EXPECT_NEAR(tabbed.words[2].box.left() - start, 16 * cell, ROUNDING);
    // Where a line of full-width characters ends, the paragraph has its "。".
    const QRectF area = print_page().paintRect(QPageLayout::Point);
    const int full_width_per_line = int((area.width() + ROUNDING) / (2 * cell));
    EXPECT_EQ(PARAGRAPH.at(full_width_per_line), QChar(u'。')) << full_width_per_line;

    ASSERT_LT(at, read.lines.size());
    // The empty line between them is one blank printed line.
    EXPECT_NEAR(read.lines[at].top() - tabbed.top(), 2 * pitch, ROUNDING);
    const int first_page = read.lines[at].page;
    for (int n = 1; n <= 90 && at < read.lines.size(); ++n)
        EXPECT_EQ(read.lines[at++].text(), short_line(n));
    EXPECT_GT(read.lines.back().page, first_page);
    EXPECT_EQ(at, read.lines.size());
}

TEST_F(PrintWrapTest, LineLongerThanAPageGoesOnOnTheNextPage) {
    const PdfWords read = print(2);
    expect_within_printable_area(read);
    ASSERT_GE(read.lines.size(), 3u);
    EXPECT_EQ(read.lines.front().text(), QStringLiteral("前書き"));
    size_t at = 1;
    const std::vector<PdfLine> paragraph = take_lines(read, at, longer_than_a_page(), QString());
    expect_japanese_breaks(paragraph);
    ASSERT_GE(paragraph.size(), 2u);
    EXPECT_EQ(paragraph.front().page, 0);
    EXPECT_GE(paragraph.back().page, 1);

    // The first page is full: one more printed line would pass its bottom margin.
    const qreal pitch = paragraph[1].top() - paragraph[0].top();
    const qreal bottom = print_page().paintRect(QPageLayout::Point).bottom();
    const auto first_of_next = std::find_if(paragraph.begin(), paragraph.end(),
                                            [](const PdfLine& line) { return line.page > 0; });
    ASSERT_NE(first_of_next, paragraph.begin());
    const PdfLine& last_on_first = *(first_of_next - 1);
    EXPECT_GT(last_on_first.top() + 2 * pitch, bottom + ROUNDING);

    ASSERT_LT(at, read.lines.size());
    EXPECT_EQ(read.lines[at++].text(), QStringLiteral("後書き"));
    EXPECT_EQ(at, read.lines.size());
}

} // namespace
