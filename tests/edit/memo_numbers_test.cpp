/*
 * Checks how a memo gets the number that names its body file. A new number has to lie above the
 * counter in kotav.ini and above the numbers in the index on disk, and it passes over body files
 * already in the memo folder. Once the counter stands at 99999999, a save that needs a number is
 * refused, while one that keeps its number or needs none goes through. Most tests write the
 * counter before the program starts, then save through F_kinyu and compare the files with the
 * table in memory.
 */
#include "edit_app_test.h"

#include <QDir>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// The counter is the third line and has a space on each side.
// TheLastNumberIsHandedOutAndThenNoMore looks for the same form in the file the program writes.
QByteArray ini_with_counter(int last_memo_no) {
    return crlf({"kotav", "1.6", " " + QByteArray::number(last_memo_no) + " ", " 0 ", " 1500 ",
                 " 3000 ", " 8000 ", " 10500 ", "spare0", "", "spare2", "spare3", "spare4",
                 "spare5", "spare6", "spare7", "spare8", "spare9"});
}

const QByteArray NO_BODY =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"本文なし"), 0, "26/12/01 10:00:00");
const QByteArray WITH_BODY =
    index_record("2026/12/02", sj(u8"仕事"), sj(u8"本文あり"), 99999999, "26/12/02 10:00:00");

class MemoNumbers : public EditAppTest {
protected:
    // The entry dialog after "新規", or after "訂正" on the row titled title.
    void open_entry(const QByteArray& title, Script steps) {
        int row = 0;
        // The row is looked up by the title in column 2 each time, because a save sorts the list
        // anew. An empty title stands for a new memo and leaves row at 0. If a title occurs twice,
        // the later row wins.
        for (int r = 1; r <= main().gridRowCount("Grid1"); ++r)
            if (main().gridCell("Grid1", r, 2) == title)
                row = r;
        select(row);
        press(title.isEmpty() ? "Command5" : "Command3", "F_kinyu", std::move(steps));
    }
};

// A number above 99999999 reads back as 0 after a restart, so a later memo would take a
// number already in use and its body would replace the first one's.
TEST_F(MemoNumbers, AtTheLimitOfTheCounterNoMemoTakesANumber) {
    struct Case {
        const char* name;
        QByteArray corrected; // empty: a new memo
        QByteArray body;
        const char8_t* message;
    };
    // These are the saves that would need number 100000000. A new memo is refused even without a
    // body, since it too moves the counter. The message depends on whether the memo is new or is
    // being corrected.
    const Case cases[] = {
        {"new memo with a body",
         {},
         sj(u8"本文"),
         u8"メモ番号が上限(99999999)に達したため、これ以上メモを登録できません。"},
        {"new memo without a body, which also uses up a number",
         {},
         {},
         u8"メモ番号が上限(99999999)に達したため、これ以上メモを登録できません。"},
        {"a body given to a memo without one", sj(u8"本文なし"), sj(u8"本文"),
         u8"メモ番号が上限(99999999)に達したため、このメモに本文を付けられません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::StoreDir folder;
        folder.write("kotav.ini", ini_with_counter(99999999));
        fake::write_memo_folder(folder, NO_BODY + WITH_BODY, {sj(u8"全部"), sj(u8"仕事")},
                                {{99999999, sj(u8"最後の本文")}});
        fake::FakeApp run;
        ASSERT_TRUE(run.start(folder));
        const QByteArray ini = folder.read("kotav.ini");
        const QByteArray index = folder.read("kotav.dat");
        // The names in the memo folder are compared as well, so a body file left behind by a
        // refused save would show up.
        const QStringList bodies = QDir(folder.filePath("memo")).entryList(QDir::Files);
        run.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
            w.setText("Text3", sj(u8"新しい題"));
            w.setText("Text1", c.body);
            run.platform.expectMessage(sj(c.message), ui::MB_OK, store::app_title());
            w.click("Command1");
            EXPECT_TRUE(w.isOpen());
            EXPECT_EQ(w.text("Text3"), sj(u8"新しい題"));
            EXPECT_EQ(w.text("Text1"), c.body);
            w.click("Command2");
        });
        for (int r = 1; r <= run.main().gridRowCount("Grid1"); ++r)
            if (run.main().gridCell("Grid1", r, 2) == c.corrected)
                run.main().setCurrentRow("Grid1", r);
        run.main().click(c.corrected.isEmpty() ? "Command5" : "Command3");
        EXPECT_EQ(run.store.last_memo_no, 99999999);
        EXPECT_EQ(run.store.memo_count(), 2);
        EXPECT_EQ(folder.read("kotav.dat"), index);
        EXPECT_EQ(folder.read("kotav.ini"), ini);
        EXPECT_EQ(QDir(folder.filePath("memo")).entryList(QDir::Files), bodies);
    }
}

TEST_F(MemoNumbers, AtTheLimitAMemoKeepingItsNumberIsStillCorrected) {
    dir.write("kotav.ini", ini_with_counter(99999999));
    start(NO_BODY + WITH_BODY, {sj(u8"全部"), sj(u8"仕事")}, {{99999999, sj(u8"最後の本文")}});
    // This memo keeps the number it has, so the full counter does not matter. File names are
    // padded to seven digits, as in m0000003.txt, and an eight-digit number simply makes the name
    // longer.
    open_entry(sj(u8"本文あり"), [&](fake::FakeWindow& w) {
        w.setText("Text1", sj(u8"直した本文"));
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(dir.read("memo/m99999999.txt"), sj(u8"直した本文\r\n"));
    // A corrected title on a memo without a body needs no number either, so it is saved with the
    // counter still at its limit.
    open_entry(sj(u8"本文なし"), [&](fake::FakeWindow& w) {
        w.setText("Text3", sj(u8"題だけ直す"));
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(app.store.last_memo_no, 99999999);
}

TEST_F(MemoNumbers, TheLastNumberIsHandedOutAndThenNoMore) {
    // One below the limit: the first memo gets 99999999 and the second is refused.
    dir.write("kotav.ini", ini_with_counter(99999998));
    start(NO_BODY);
    open_entry({}, [&](fake::FakeWindow& w) {
        w.setText("Text3", "a");
        w.setText("Text1", "x");
        w.click("Command1");
    });
    EXPECT_EQ(app.store.memos[1].memo_no, 99999999);
    EXPECT_EQ(dir.read("memo/m99999999.txt"), "x\r\n");
    open_entry({}, [&](fake::FakeWindow& w) {
        w.setText("Text3", "b");
        expect(u8"メモ番号が上限(99999999)に達したため、これ以上メモを登録できません。");
        w.click("Command1");
        w.click("Command2");
    });
    main().click("Command6");
    // The refused memo must not have pushed the counter past 99999999 in the file.
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"kotav", "1.6", " 99999999 "})));
}

// A body file the index no longer names (its memo lost with an old index, copied in, or
// come from another machine ahead of its index) must survive a new memo: the memo passes
// over its number.
TEST_F(MemoNumbers, ANewBodyNeverReplacesAFileAlreadyThere) {
    // With the counter at 2 the new memo would get 3, but that name is taken, so it gets 4. The
    // upper-case name must count as taken too, even where the file system tells the two spellings
    // apart.
    for (const char* present : {"memo/m0000003.txt", "memo/M0000003.TXT"}) {
        SCOPED_TRACE(present);
        fake::StoreDir folder;
        fake::write_memo_folder(folder, NO_BODY, {sj(u8"全部"), sj(u8"仕事")});
        folder.write("kotav.ini", ini_with_counter(2));
        folder.write(present, sj(u8"誰かの大事な本文"));
        fake::FakeApp run;
        ASSERT_TRUE(run.start(folder));
        run.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
            w.setText("Text3", "t");
            w.setText("Text1", sj(u8"新しい本文"));
            w.click("Command1");
            EXPECT_FALSE(w.isOpen());
        });
        run.main().click("Command5");
        // The number is passed over without a message to the user.
        EXPECT_TRUE(run.platform.shownMessages().empty());
        EXPECT_EQ(folder.read(present), sj(u8"誰かの大事な本文"));
        EXPECT_EQ(run.store.memos[1].memo_no, 4);
        EXPECT_EQ(folder.read("memo/m0000004.txt"), sj(u8"新しい本文\r\n"));
        EXPECT_TRUE(folder.read("kotav.dat").contains(crlf({"t", " 4 "})));
    }
}

// Another machine may have handed out numbers the counter here has not seen yet.
TEST_F(MemoNumbers, ANewMemoTakesANumberAboveTheIndexAndCounterOnDisk) {
    start(NO_BODY);
    // Both files change after the program has loaded them, so the save has to read them again. The
    // index goes up to 7 and the counter stands at 9, and the higher one decides: the new memo
    // gets 10.
    dir.write("kotav.dat", NO_BODY + index_record("2026/12/03", sj(u8"仕事"), "far", 7));
    dir.write("kotav.ini", ini_with_counter(9));
    open_entry({}, [&](fake::FakeWindow& w) {
        w.setText("Text3", "t");
        w.setText("Text1", "x");
        w.click("Command1");
    });
    EXPECT_EQ(dir.read("memo/m0000010.txt"), "x\r\n");
    const QByteArray index = dir.read("kotav.dat");
    // The record "far" was not in the table loaded at the start. Writing that table back alone
    // would lose it, so the save has to carry it over.
    EXPECT_TRUE(index.contains(crlf({"far", " 7 "}))) << index.constData();
    EXPECT_TRUE(index.contains(crlf({"t", " 10 "}))) << index.constData();
}

TEST_F(MemoNumbers, AFirstRunMemoPassesOverABodyAlreadyThere) {
    dir.write("kotav.ini", ini_with_counter(41));
    dir.write("memo/m0000042.txt", sj(u8"前の本文"));
    // There is no index in this folder, and the program creates a memo with a body by itself.
    // After 41 comes 42, which has a file already, so the memo gets 43.
    ASSERT_TRUE(app.start(dir));
    EXPECT_EQ(app.store.memos[1].memo_no, 43);
    EXPECT_TRUE(dir.exists("memo/m0000043.txt"));
    EXPECT_EQ(dir.read("memo/m0000042.txt"), sj(u8"前の本文"));

    fake::StoreDir full;
    full.write("kotav.ini", ini_with_counter(99999999));
    fake::FakeApp run;
    ASSERT_TRUE(run.start(full));
    // The memo is still created, but with number 0 and without a body file.
    EXPECT_EQ(run.store.memos[1].memo_no, 0) << "no number is left for its body";
    EXPECT_EQ(run.store.last_memo_no, 99999999);
    EXPECT_TRUE(QDir(full.filePath("memo")).isEmpty());
}

} // namespace
