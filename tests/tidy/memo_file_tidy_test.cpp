/*
 * Drives the memo file tidy through the fake platform: each test scripts what happens in the
 * dialog, opens it from the menu, then looks at memory and disk. The tidy clears the number and
 * the secret of memos whose body file is missing, saves, and ends the program. The store is built
 * so that each part of this can be told apart: memos with and without bodies, a stray body, a
 * record that had no number from the start, and a keyword that exists only in memory.
 */
#include "store/limits.h"
#include "support/centring.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using text::sj;

const QByteArray kStoredPassword = "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA";

// The memo number is written with a space on each side, so 2 is stored as " 2 "; a record without
// a secret still has its sixth line, left empty.
QByteArray record(const QByteArray& bunrui, const QByteArray& title, int memo_no,
                  const QByteArray& kousin, const QByteArray& secret = {}) {
    return crlf(
        {"2026/01/02", bunrui, title, " " + QByteArray::number(memo_no) + " ", kousin, secret});
}

// The third line is the last memo number, 9, higher than any memo in the index; the window's
// placement follows in lines five to eight and the password in line nine.
const QByteArray kIni =
    crlf({"r1", "r2", " 9 ", " 0 ", " 1500 ", " 3000 ", " 8000 ", " 10500 ", kStoredPassword, "",
          "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
const QByteArray kBunrui = crlf({sj(u8"全部"), sj(u8"趣味"), sj(u8"仕事")});
const QByteArray kKensaku = crlf({sj(u8"会議")}) + QByteArray("\r\n").repeated(19);

// Neither by category nor by update time: the tidy must keep this order as it stands.
QByteArray index_with(int second_no, const QByteArray& second_secret, int fourth_no) {
    // Only the second and fourth records vary. The third has number 0 and a secret from the
    // beginning, so it shows that the tidy leaves such a record alone.
    return record(sj(u8"仕事"), "a", 1, "26/01/02 10:00:00") +
           record(sj(u8"趣味"), "b", second_no, "26/03/01 10:00:00", second_secret) +
           record(sj(u8"仕事"), "c", 0, "25/12/31 10:00:00", "SECRET") +
           record(sj(u8"趣味"), "d", fourth_no, "26/02/01 10:00:00");
}

class MemoFileTidyTest : public ::testing::Test {
protected:
    // Memos 2 (SECRET) and 4 have lost their body files; m0000007.txt belongs to no memo.
    void SetUp() override {
        dir.write("kotav.ini", kIni);
        dir.write("kotav.dat", index_with(2, "SECRET", 4));
        dir.write("bunrui.dat", kBunrui);
        dir.write("kensaku.dat", kKensaku);
        dir.write("memo/m0000001.txt", crlf({"one"}));
        dir.write("memo/m0000007.txt", "stray");
        ASSERT_TRUE(app.start(dir));
        // Changed in memory only, after the start; if the tidy saved the keywords, "new" would
        // turn up in kensaku.dat.
        app.store.keyword_history[0] = "new";
    }
    void tidy(fake::FakePlatform::Script steps) {
        // The script has to be in place before the menu click, which opens the dialog and runs it.
        // Once the click returns, the tests can check the outcome.
        app.platform.whenOpened("F_seiri", std::move(steps));
        app.main().click("Menu_seiri");
    }
    void expect_done_message() {
        // To be called before the click on Command1, as the message appears during that click.
        app.platform.expectMessage(sj(u8"一度【綴り丸】を終了しますので、") + "\r" +
                                       sj(u8"再起動してお使い下さい。"),
                                   ui::MB_OK, sj(u8"メモファイルの整理を完了しました"));
    }
    std::vector<QByteArray> files() const {
        return {dir.read("kotav.ini"), dir.read("kotav.dat"), dir.read("bunrui.dat"),
                dir.read("kensaku.dat")};
    }

    // Declared before app and therefore destroyed after it.
    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(MemoFileTidyTest, OpensCentredWithTheRunButtonFocused) {
    tidy([&](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), sj(u8"メモファイルの整理"));
        EXPECT_EQ(w.layout().frame, ui::Frame::Dialog);
        EXPECT_EQ(w.focused(), "Command1");
        fake::expect_centred_over(w, app.main());
        w.click("Command2");
    });
}

TEST_F(MemoFileTidyTest, RunForgetsMissingBodiesSavesAndEndsWithoutTheKeywords) {
    app.main().move(2000, 1000);
    // Gone, so only the tidy's own save can bring it back.
    QFile::remove(dir.filePath("bunrui.dat"));
    tidy([&](fake::FakeWindow& w) {
        expect_done_message();
        w.click("Command1");
    });
    EXPECT_TRUE(app.platform.ended());

    QByteArray ini = kIni;
    // The window was moved to 2000, 1000, and the file holds the vertical position first, so 1500
    // and 3000 become 1000 and 2000.
    ini.replace(" 1500 \r\n 3000 ", " 1000 \r\n 2000 ");
    EXPECT_EQ(dir.read("kotav.ini"), ini);
    // Memos 2 and 4 now have number 0 and memo 2 has lost its secret; the order and everything
    // else are as before.
    EXPECT_EQ(dir.read("kotav.dat"), index_with(0, {}, 0));
    EXPECT_EQ(dir.read("bunrui.dat"), kBunrui);
    EXPECT_EQ(dir.read("kensaku.dat"), kKensaku);
    EXPECT_EQ(dir.read("memo/m0000001.txt"), crlf({"one"}));
    EXPECT_EQ(dir.read("memo/m0000007.txt"), "stray");
    // The stray m0000007.txt is neither deleted nor attached to a memo, and no empty bodies are
    // created for the missing ones.
    EXPECT_EQ(QDir(dir.filePath("memo")).entryList(QDir::Files),
              (QStringList{"m0000001.txt", "m0000007.txt"}));
}

TEST_F(MemoFileTidyTest, RestartFindsTheRepairedIndexInTheOrderSortedBefore) {
    app.main().click("Menu_narabe_bunrui");
    // Sorting puts 仕事 before 趣味, though bunrui.dat lists them the other way round, and within a
    // category a stays before c and b before d. Memos count from 1, hence titles[i - 1].
    const std::vector<QByteArray> titles = {"a", "c", "b", "d"};
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(app.store.memos[i].title, titles[i - 1]);
    tidy([&](fake::FakeWindow& w) {
        expect_done_message();
        w.click("Command1");
    });
    ASSERT_TRUE(app.platform.ended());
    app.form.reset();

    fake::FakeApp again;
    ASSERT_TRUE(again.start(dir));
    ASSERT_EQ(again.store.memo_count(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(again.store.memos[i].title, titles[i - 1]);
    // In the sorted order position 2 is c, which had no number and keeps its secret, and position
    // 3 is b, whose body was missing.
    EXPECT_EQ(again.store.memos[1].memo_no, 1);
    EXPECT_EQ(again.store.memos[2].secret, "SECRET");
    EXPECT_EQ(again.store.memos[3].memo_no, 0);
    EXPECT_EQ(again.store.memos[3].secret, "");
    // The counter stays at 9 although no remaining memo has a number above 1, so old numbers are
    // not handed out again.
    EXPECT_EQ(again.store.last_memo_no, 9);
    EXPECT_EQ(again.store.settings[0], kStoredPassword);
    EXPECT_EQ(again.store.keyword_history[0], sj(u8"会議"));
}

TEST_F(MemoFileTidyTest, CancelAndCloseChangeNothing) {
    const std::vector<QByteArray> before = files();
    tidy([](fake::FakeWindow& w) { w.click("Command2"); });
    // Works only because the cancel before it left the program running; both ways out are tried on
    // the same store.
    tidy([](fake::FakeWindow& w) { w.requestClose(); });
    EXPECT_FALSE(app.platform.ended());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(app.store.memos[2].memo_no, 2);
    EXPECT_EQ(app.store.memos[2].secret, "SECRET");
}

TEST_F(MemoFileTidyTest, FailedSaveKeepsTheProgramRunningWithTheRepairInMemory) {
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    // A folder under the index's name makes the save fail, since a folder cannot be opened for
    // writing.
    ASSERT_TRUE(QDir().mkdir(dir.filePath("kotav.dat")));
    tidy([&](fake::FakeWindow& w) {
        expect_done_message();
        // The failed save leads to a question whether to end anyway; false answers No. The dialog
        // closes all the same.
        app.platform.expectQuestion({}, store::app_title(), false);
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_FALSE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.ini"), kIni);
    EXPECT_EQ(dir.read("kensaku.dat"), kKensaku);
    EXPECT_EQ(app.store.memos[2].memo_no, 0);
    // The row arrays hold the number and secret a second time and have to follow the repair, or
    // the list would disagree with the memos.
    EXPECT_EQ(app.store.row_memo_no[2], 0);
    EXPECT_EQ(app.store.row_secret[2], "");
    EXPECT_EQ(app.store.memos[3].secret, "SECRET");

    // The repair is already in memory and the save fails again; this time the answer is Yes.
    tidy([&](fake::FakeWindow& w) {
        expect_done_message();
        app.platform.expectQuestion({}, store::app_title(), true);
        w.click("Command1");
    });
    EXPECT_TRUE(app.platform.ended()) << "Yes ends without the files";
}

TEST(MemoFileTidy, ABodyUnderAnUpperCaseNameIsPresent) {
    fake::StoreDir dir;
    // Number 3 has its body as MEMO/M0000003.TXT and keeps number and secret; number 5 has none in
    // any spelling and loses both.
    dir.write("kotav.dat", record(sj(u8"仕事"), "kept", 3, "26/01/02 10:00:00", "SECRET") +
                               record(sj(u8"仕事"), "gone", 5, "26/01/03 10:00:00", "SECRET"));
    dir.write("MEMO/M0000003.TXT", crlf({"three"}));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.platform.whenOpened("F_seiri", [&](fake::FakeWindow& w) {
        app.platform.expectMessage({}, ui::MB_OK, sj(u8"メモファイルの整理を完了しました"));
        w.click("Command1");
    });
    app.main().click("Menu_seiri");
    ASSERT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"),
              record(sj(u8"仕事"), "kept", 3, "26/01/02 10:00:00", "SECRET") +
                  record(sj(u8"仕事"), "gone", 0, "26/01/03 10:00:00"));
    // The file and its folder keep their upper-case names, and no second folder in lower case
    // appears beside them.
    EXPECT_EQ(QDir(dir.filePath("MEMO")).entryList(QDir::Files), QStringList{"M0000003.TXT"});
    EXPECT_FALSE(dir.exists("memo"));
}

} // namespace
