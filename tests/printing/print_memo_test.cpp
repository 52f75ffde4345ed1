/*
 * Prints memos through the main window's menu on a fake platform that collects each printed
 * document as a list of lines. start() writes a five-row store and opens the app on it, print()
 * selects a row and clicks the menu item, and printed() returns what came out. Messages are
 * announced with expect() before the print that raises them. A test may rewrite a body file after
 * start(), and the next print has to use the new bytes.
 */
#include "password/password_hash.h"
#include "store/limits.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using text::sj;
using Lines = std::vector<QString>;

// A memo_no of 0 stands for a memo without a body, and an empty secret leaves the last field
// blank.
QByteArray record(const QByteArray& bunrui, const QByteArray& title, int memo_no,
                  const QByteArray& secret = {}) {
    return crlf({"2026/01/02", bunrui, title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", secret});
}

// The scrambled password is the ninth entry. The default "spare0" from start() counts as no
// password set.
QByteArray ini_with_password(const QByteArray& stored) {
    return crlf({"r1", "r2", " 9 ", " 0 ", " 1500 ", " 3000 ", " 8000 ", " 10500 ", stored, "",
                 "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
}

// Rows: 1 仕事 with a body, 2 趣味 with a body, 3 without a body, 4 趣味 SECRET, 5 a body
// file that has gone.
class PrintMemoTest : public ::testing::Test {
protected:
    void start(const QByteArray& stored_password = "spare0") {
        dir.write("kotav.ini", ini_with_password(stored_password));
        dir.write("kotav.dat", record(sj(u8"仕事"), "a", 1) + record(sj(u8"趣味"), "b", 2) +
                                   record(sj(u8"仕事"), "c", 0) +
                                   record(sj(u8"趣味"), "d", 4, "SECRET") +
                                   record(sj(u8"仕事"), "e", 5));
        dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}));
        dir.write("memo/m0000001.txt", crlf({"one"}));
        dir.write("memo/m0000002.txt", crlf({"two"}));
        dir.write("memo/m0000004.txt", crlf({sj(u8"秘密")}));
        ASSERT_TRUE(app.start(dir));
    }
    // Prints the memo in row without clicking it, so only printing runs.
    void print(int row) {
        app.main().setCurrentRow("Grid1", row);
        app.main().click("Menu_insatu");
    }
    void expect(const QByteArray& message) {
        app.platform.expectMessage(message, ui::MB_OK, store::app_title());
    }
    const std::vector<Lines>& printed() const { return app.platform.printedDocuments(); }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(PrintMemoTest, PrintsEveryLineOfTheBodyFileAsItStands) {
    struct Case {
        QByteArray body;
        Lines lines;
    };
    // CRLF, a lone LF and a lone CR each end a line, and an ending at the very end of the file
    // adds no further line, so "\r\n\r\n" gives two empty lines, not three. The body with the
    // emoji is UTF-8, as Shift_JIS has no such character.
    const std::vector<Case> cases = {
        {"A\r\n\r\nC\r\n", {"A", "", "C"}},
        {"x\r\ny", {"x", "y"}},
        {"\r\n\r\n", {"", ""}},
        {"lf\nonly\n\nend\n", {"lf", "only", "", "end"}},
        {"", {}},
        {sj(u8"表示\r\n\tタブ ") + "\r\n", {QStringLiteral("表示"), QStringLiteral("\tタブ ")}},
        {"cr\ralone\r", {"cr", "alone"}},
        {QStringLiteral("絵😀\n二行目\n").toUtf8(),
         {QStringLiteral("絵😀"), QStringLiteral("二行目")}},
    };
    start();
    for (const Case& c : cases) {
        dir.write("memo/m0000001.txt", c.body);
        print(1);
        ASSERT_FALSE(printed().empty());
        EXPECT_EQ(printed().back(), c.lines) << testing::PrintToString(c.body);
    }
    // One document for each case: the empty body has to reach the printer too, as a document
    // without lines.
    EXPECT_EQ(printed().size(), cases.size());
}

TEST_F(PrintMemoTest, BodyOverTheViewerLimitPrintsInFull) {
    start();
    const QByteArray line = QByteArray("0123456789").repeated(8);
    QByteArray body;
    for (int i = 0; i < 500; ++i)
        body += line + QByteArray::number(i) + "\r\n";
    // 500 lines of 80 digits, a counter and CRLF make 42,390 bytes. The test proves nothing unless
    // that is over the viewer's limit.
    ASSERT_GT(body.size(), store::BODY_MAX_BYTES);
    dir.write("memo/m0000002.txt", body);
    print(2);
    ASSERT_EQ(printed().size(), 1u);
    ASSERT_EQ(printed()[0].size(), 500u);
    EXPECT_EQ(printed()[0].back(), QString::fromLatin1(line + "499"));
}

TEST_F(PrintMemoTest, RowsWithoutAPrintableMemoAreRefused) {
    start();
    expect(sj(u8"メモを印刷する項目が選択されていません。"));
    // No row has been set yet. Row 6 below lies past the five records and gets the same answer.
    app.main().click("Menu_insatu");
    expect(sj(u8"メモを印刷する項目が選択されていません。"));
    print(6);
    expect(sj(u8"メモがありません。"));
    print(3);
    expect(sj(u8"ファイルが見つかりません"));
    print(5);
    EXPECT_TRUE(printed().empty());
}

TEST_F(PrintMemoTest, MissingPrinterIsReportedWithItsReason) {
    start();
    app.platform.setPrinterAvailable(false);
    // The full wording is not fixed here; the checks below look for its two parts in the message
    // that was shown.
    expect({});
    print(1);
    ASSERT_FALSE(app.platform.shownMessages().empty());
    const QString shown = text::decode(app.platform.shownMessages().back().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("メモを印刷できませんでした。")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("no printer"))) << shown.toStdString();
    EXPECT_TRUE(printed().empty());
}

TEST_F(PrintMemoTest, FilteredListPrintsTheMemoShownInTheRow) {
    start();
    app.main().pick("Combo1", 2);
    // Index 2 is 趣味, which leaves memos 2 and 4 in the list, so row 1 now means memo 2.
    ASSERT_EQ(app.store.listed_count, 2);
    print(1);
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed()[0], Lines{"two"});
}

TEST_F(PrintMemoTest, SecretMemoPrintsWithoutAskingWhileNoPasswordIsSet) {
    start();
    print(4);
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed()[0], Lines{QStringLiteral("秘密")});
}

TEST_F(PrintMemoTest, SecretMemoPrintsOnlyAfterTheCorrectPassword) {
    const std::optional<QByteArray> stored = password::scramble_password("pw");
    ASSERT_TRUE(stored);
    start(*stored);
    const auto answer = [](const QByteArray& typed, const char* button) {
        return [typed, button](fake::FakeWindow& w) {
            w.type("Text1", typed);
            w.click(button);
        };
    };
    // Even the right password must print nothing when Command2 is clicked, and no wrong-password
    // message is expected for it.
    app.platform.whenOpened("F_passin", answer("pw", "Command2"));
    print(4);
    app.platform.whenOpened("F_passin", answer("px", "Command1"));
    app.platform.expectMessage(sj(u8"パスワードが間違っています。"), ui::MB_OK, {});
    print(4);
    // A refused gate starts no print job, so a missing printer goes unnoticed.
    app.platform.setPrinterAvailable(false);
    app.platform.whenOpened("F_passin", answer("px", "Command1"));
    app.platform.expectMessage(sj(u8"パスワードが間違っています。"), ui::MB_OK, {});
    print(4);
    EXPECT_TRUE(printed().empty());

    app.platform.setPrinterAvailable(true);
    app.platform.whenOpened("F_passin", answer("pw", "Command1"));
    print(4);
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed()[0], Lines{QStringLiteral("秘密")});
}

} // namespace
