/*
 * Drives the memo entry dialog F_kinyu, opened from the main window with Command5 for a new memo
 * and with Command3 to correct the selected row. The steps given to new_memo or correct run while
 * the dialog is open, and the assertions after the call see the finished state of the table, the
 * counter and the files. A save passes the checks, writes the body file, then the index, and then
 * sorts the table so that the latest change is in row 1. Records count from 1, and memo number 0
 * marks a memo without a body file.
 */
#include "edit_app_test.h"
#include "store/store_files.h"
#include "support/centring.h"
#include "support/layout_checks.h"
#include "support/mounted_fs.h"
#include "support/password_fixtures.h"

#include <QDir>
#include <QFile>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// Both are the moment the fake clock starts at, in the two forms a record uses: a four-digit year
// for the memo's date, and a two-digit year with the time for its last change. After setNow they
// no longer match.
const QByteArray TODAY = "2026/12/20";
const QByteArray NOW = "26/12/20 09:30:15";

QByteArray shopping() {
    return index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/01 10:00:00");
}
QByteArray reading() {
    return index_record("2026/12/02", sj(u8"趣味"), sj(u8"読書"), 2, "26/12/02 10:00:00");
}

class MemoEntry : public EditAppTest {
protected:
    // Afterwards the table is in file order, shopping at 1 and reading at 2, and last_memo_no is
    // 2, so the next number is 3. A save sorts the table, so these positions hold until the first
    // save.
    void start_two_memos() {
        start(shopping() + reading(), {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")},
              {{1, sj(u8"牛乳\r\nパン")}, {2, sj(u8"本")}});
    }
    void new_memo(Script steps) { press("Command5", "F_kinyu", std::move(steps)); }
    void correct(int row, Script steps) {
        select(row);
        press("Command3", "F_kinyu", std::move(steps));
    }
};

TEST_F(MemoEntry, EachControlSaysWhatItIsAndTabWalksTheMemoInTheOrderItIsWritten) {
    start_two_memos();
    new_memo([&](fake::FakeWindow& w) {
        const std::map<std::string, QByteArray> says{
            {"Combo1", sj(u8"分類")},
            {"Text2", sj(u8"年/月/日")},
            {"Text3", sj(u8"タイトル")},
            {"Text1", sj(u8"本文")},
            {"Command1", sj(u8"登録")},
            {"Command2", sj(u8"中止")},
            {"Label1", sj(u8"分類")},
            {"Label2", sj(u8"タイトル")},
            {"Label3", sj(u8"年/月/日")},
            {"Command3", sj(u8"今日")},
            {"Command4", sj(u8"ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼付")},
            {"Check1", "SECRET"},
        };
        // The whole map is compared, so an entry too many fails the test as well as a wrong or
        // missing one.
        EXPECT_EQ(fake::what_each_control_says(w.layout()), says);
        EXPECT_EQ(fake::tab_order(w.layout()),
                  (std::vector<std::string>{"Combo1", "Text2", "Text3", "Text1", "Command1",
                                            "Command2", "Command3", "Command4", "Check1"}));
        w.click("Command2");
    });
}

TEST_F(MemoEntry, NewMemoOpensCentredWithTodayAndTheUserCategories) {
    start_two_memos();
    new_memo([&](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), store::app_title());
        fake::expect_centred_over(w, app.main());
        EXPECT_EQ(w.focused(), "Combo1");
        // 全部 is left out here, so this list is one shorter than bunrui.dat, and its index 0 is 仕事
        // where the main window has 全部.
        EXPECT_EQ(fake::combo_items(w, "Combo1"),
                  (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味")}));
        EXPECT_EQ(w.text("Combo1"), "");
        EXPECT_EQ(w.text("Text2"), TODAY);
        EXPECT_EQ(w.text("Text3"), "");
        EXPECT_EQ(w.text("Text1"), "");
        EXPECT_FALSE(w.isChecked("Check1"));
        w.click("Command2");
    });
}

TEST_F(MemoEntry, NewMemoIsWrittenAndListedFirstUnderEveryCategory) {
    start_two_memos();
    // With the filter on 仕事 the new 日記 memo would stay hidden. The save therefore has to put the
    // box back to 全部, which is checked below.
    main().pick("Combo1", 1);
    ASSERT_EQ(app.store.listed_count, 1);
    main().setText("Text1", sj(u8"前のメモ"));
    new_memo([&](fake::FakeWindow& w) {
        w.type("Combo1", sj(u8"日記"));
        w.type("Text3", sj(u8"今日のこと"));
        // The line break goes in as a lone \r. The body file must have \r\n there, and one more
        // \r\n at its end.
        w.type("Text1", sj(u8"一行目\r二行目"));
        w.click("Check1");
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    const QByteArray added =
        index_record(TODAY, sj(u8"日記"), sj(u8"今日のこと"), 3, NOW, "SECRET");
    // The index is written before the sort, in the order the table had then.
    EXPECT_EQ(dir.read("kotav.dat"), shopping() + reading() + added);
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"一行目\r\n二行目\r\n"));
    EXPECT_EQ(app.store.last_memo_no, 3);
    EXPECT_EQ(dir.read("bunrui.dat"),
              crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), sj(u8"日記")}));
    EXPECT_EQ(fake::combo_items(main(), "Combo1"),
              (std::vector<QByteArray>{sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), sj(u8"日記")}));
    EXPECT_EQ(main().currentIndex("Combo1"), 0);
    EXPECT_EQ(main().text("Combo1"), sj(u8"全部"));
    EXPECT_EQ(
        fake::listed_rows(main()),
        (std::vector<QByteArray>{sj(u8"日記|2026/12/20|今日のこと"), sj(u8"趣味|2026/12/02|読書"),
                                 sj(u8"仕事|2026/12/01|買い物")}));
    // Row 1 stands for record 1 again, because the filter is gone and the new memo was sorted to
    // the front.
    EXPECT_EQ(app.store.row_record[1], 1);
    EXPECT_EQ(app.store.memos[1].memo_no, 3);
    EXPECT_EQ(main().text("Text1"), "");
    EXPECT_EQ(main().caption(), store::app_title() + sj(u8" (3件)"));
}

TEST_F(MemoEntry, KnownCategoryIsNotAddedButAllIsAddedAsASecondEntry) {
    start_two_memos();
    new_memo([&](fake::FakeWindow& w) {
        w.pick("Combo1", 1);
        w.type("Text3", "a");
        w.click("Command1");
    });
    EXPECT_EQ(app.store.bunrui_count(), 3);
    new_memo([&](fake::FakeWindow& w) {
        // The dialog does not offer 全部, and typing it does not match the entry that is already
        // first in the list. It is treated as a new name, so the file ends up with it twice.
        w.type("Combo1", sj(u8"全部"));
        w.type("Text3", "b");
        w.click("Command1");
    });
    EXPECT_EQ(dir.read("bunrui.dat"),
              crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), sj(u8"全部")}));
    EXPECT_EQ(main().itemText("Combo1", 3), sj(u8"全部"));
    EXPECT_EQ(app.store.bunrui_list[1], sj(u8"全部"));
}

TEST_F(MemoEntry, NewMemoWithoutBodyUsesUpItsNumber) {
    start_two_memos();
    new_memo([&](fake::FakeWindow& w) {
        w.type("Text3", "a");
        w.click("Command1");
    });
    // The memo itself gets 0, yet the counter moves from 2 to 3. The next memo with a body
    // therefore gets 4, and there is no m0000003.txt.
    EXPECT_EQ(app.store.memos[1].memo_no, 0);
    EXPECT_EQ(app.store.last_memo_no, 3);
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
    EXPECT_TRUE(dir.read("kotav.dat").endsWith(index_record(TODAY, "", "a", 0, NOW)));
    // The later time sorts the second memo ahead of the first, so that memos[1] below is the
    // second one.
    app.platform.setNow(QDateTime(QDate(2026, 12, 20), QTime(9, 31)));
    new_memo([&](fake::FakeWindow& w) {
        w.type("Text3", "b");
        w.type("Text1", "x");
        w.click("Command1");
    });
    EXPECT_EQ(app.store.memos[1].memo_no, 4);
    EXPECT_EQ(dir.read("memo/m0000004.txt"), "x\r\n");
}

// The viewer and "訂正" read no body file over 32000 bytes, so none is written.
TEST_F(MemoEntry, BodyTheViewerCouldNotShowAgainIsRefusedWithTheTextKept) {
    start_two_memos();
    // 本文 takes 4 bytes in Shift-JIS, so this is 31994 + 4 = 31998 bytes. The line end added on
    // saving makes it 32000, exactly the limit, and one more "b" gives the 31999 named in the
    // message.
    const QByteArray largest = QByteArray(31994, 'a') + sj(u8"本文");
    ASSERT_EQ(largest.size() + 2, store::BODY_MAX_BYTES);
    const QByteArray index = dir.read("kotav.dat");
    new_memo([&](fake::FakeWindow& w) {
        w.type("Text3", "t");
        w.type("Text1", largest + "b");
        app.platform.expectMessage(
            sj(u8"本文が長すぎるため登録できません。本文は31998バイト(全角でおよそ15999文字)"
               u8"までです。今の本文は31999バイトです。"),
            ui::MB_OK, store::app_title());
        w.click("Command1");
        EXPECT_TRUE(w.isOpen());
        EXPECT_TRUE(w.text("Text1") == largest + "b") << "the dialog keeps the body";
        EXPECT_EQ(dir.read("kotav.dat"), index);
        EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
        // The refusal must not block a later save: the same dialog accepts the body once it is one
        // byte shorter, and it still gets number 3, so the refused attempt used up no number.
        w.setText("Text1", largest);
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_TRUE(dir.read("memo/m0000003.txt") == largest + "\r\n");
    app.main().clickRow("Grid1", 1);
    EXPECT_TRUE(app.main().text("Text1") == largest) << "the viewer shows the body";
}

TEST_F(MemoEntry, CorrectionOpensTheRowsMemo) {
    start_two_memos();
    app.store.memos[2].secret = "SECRET";
    // Under a filter row 1 shows the second memo of the table.
    main().pick("Combo1", 2);
    correct(1, [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), store::app_title());
        EXPECT_EQ(w.text("Text2"), "2026/12/02");
        EXPECT_EQ(w.text("Combo1"), sj(u8"趣味"));
        EXPECT_EQ(w.text("Text3"), sj(u8"読書"));
        EXPECT_EQ(w.text("Text1"), sj(u8"本"));
        EXPECT_TRUE(w.isChecked("Check1"));
        EXPECT_EQ(fake::combo_items(w, "Combo1"),
                  (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味")}));
        w.click("Command2");
    });
}

TEST_F(MemoEntry, UnchangedCorrectionGetsANewTimeAndKeepsTheBodyFileBytes) {
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Writing the text box back would change several of these files: "a\r\nb" would gain a line
    // end, and the UTF-8 text would come out as Shift-JIS with \r\n. A body that was not edited
    // must therefore leave its file alone.
    const Case cases[] = {
        {"written by the dialog", sj(u8"牛乳\r\nパン\r\n")},
        {"ending in an empty line", "a\r\n\r\n"},
        {"saved by an editor without a line end", "a\r\nb"},
        {"saved by an editor as UTF-8 with LF", QStringLiteral("牛乳\nパン\n").toUtf8()},
        {"holding bytes that are no character", "a\x80\x85\x40\r\n"},
        {"holding only a line end", "\r\n"},
    };
    start_two_memos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 is the same memo in each pass. Its date stays 2026/12/01, but the sort goes by the
        // time of the last change, and NOW is later than the 26/12/02 of the other memo.
        ASSERT_EQ(app.store.memos[app.store.row_record[1]].memo_no, 1);
        dir.write("memo/m0000001.txt", c.file);
        correct(1, [&](fake::FakeWindow& w) { w.click("Command1"); });
        EXPECT_EQ(dir.read("memo/m0000001.txt"), c.file);
        EXPECT_EQ(app.store.memos[1].title, sj(u8"買い物"));
        EXPECT_EQ(app.store.memos[1].memo_no, 1);
        EXPECT_EQ(app.store.memos[1].kousin, NOW);
    }
    EXPECT_EQ(app.store.last_memo_no, 2);
}

TEST_F(MemoEntry, EmptiedBodyDeletesItsFileAndANewBodyTakesANewNumber) {
    start_two_memos();
    correct(1, [&](fake::FakeWindow& w) {
        w.setText("Text1", {});
        w.type("Text3", "!");
        w.click("Command1");
    });
    EXPECT_FALSE(dir.exists("memo/m0000001.txt"));
    ASSERT_EQ(app.store.memos[1].title, sj(u8"買い物!"));
    EXPECT_EQ(app.store.memos[1].memo_no, 0);
    // The corrected record keeps its place in the file, since the index is written before the
    // sort, and its number is now 0.
    EXPECT_EQ(dir.read("kotav.dat"),
              index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物!"), 0, NOW) + reading());
    correct(1, [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.text("Text1"), "");
        w.type("Text1", sj(u8"卵"));
        w.click("Command1");
    });
    // The old number 1 is not taken up again. The counter stood at 2, so the new body gets 3.
    EXPECT_EQ(app.store.memos[1].memo_no, 3);
    EXPECT_EQ(app.store.last_memo_no, 3);
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"卵\r\n"));
    EXPECT_FALSE(dir.exists("memo/m0000001.txt"));
}

// Two memos share one title, so a lookup by title could find the wrong one and show a SECRET body
// without asking. The row has to lead to its own record.
TEST_F(MemoEntry, SameTitlesCorrectTheMemoOfTheRowAndKeepTheSecretBodyBehindThePassword) {
    const QByteArray title = sj(u8"予定");
    start(index_record("2026/12/01", sj(u8"仕事"), title, 1, "26/12/01 10:00:00", "SECRET") +
              index_record("2026/12/02", sj(u8"仕事"), title, 2, "26/12/02 10:00:00"),
          {sj(u8"全部"), sj(u8"仕事")}, {{1, sj(u8"秘密")}, {2, sj(u8"公開")}});
    app.store.settings[0] = fake::stored_abc();

    // The plain second row opens its own memo without asking, never the SECRET namesake.
    correct(2, [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.text("Text1"), sj(u8"公開"));
        EXPECT_FALSE(w.isChecked("Check1"));
        w.setText("Text3", sj(u8"予定2"));
        w.click("Command1");
    });
    // The save gives the plain memo the latest time and so moves it to record 1, which pushes the
    // SECRET one from 1 to 2.
    EXPECT_EQ(app.store.memos[1].title, sj(u8"予定2"));
    EXPECT_EQ(app.store.memos[1].memo_no, 2);
    EXPECT_EQ(app.store.memos[2].title, title);
    EXPECT_EQ(app.store.memos[2].secret, "SECRET");

    // The SECRET memo, now in row 2, opens only with the password.
    app.platform.whenOpened("F_passin", [](fake::FakeWindow& w) { w.click("Command2"); });
    // The row is selected once for the four attempts, so a refused one must leave the selection
    // alone. Cancelling and confirming an empty password end without a message, "x" brings one,
    // and "abc" opens the dialog. F_kinyu gets its steps just before the last click, where it is
    // expected to open.
    select(2);
    main().click("Command3");
    app.platform.whenOpened("F_passin", [](fake::FakeWindow& w) { fake::type_and_confirm(w, ""); });
    main().click("Command3");
    app.platform.whenOpened("F_passin",
                            [](fake::FakeWindow& w) { fake::type_and_confirm(w, "x"); });
    app.platform.expectMessage(sj(u8"パスワードが間違っています。"), ui::MB_OK, {});
    main().click("Command3");
    app.platform.whenOpened("F_passin",
                            [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    press("Command3", "F_kinyu", [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.text("Text1"), sj(u8"秘密"));
        w.click("Command2");
    });
}

TEST_F(MemoEntry, TitleHoldingATabIsCorrectedAsItsOwnMemo) {
    start(index_record("2026/12/01", sj(u8"仕事"), "a\tb", 1) + reading(),
          {sj(u8"全部"), sj(u8"仕事")}, {{1, "tab"}});
    correct(1, [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.text("Text3"), "a\tb");
        EXPECT_EQ(w.text("Text1"), "tab");
        // type adds to the text already there, so "tab" becomes "tab!".
        w.type("Text1", "!");
        w.click("Command1");
    });
    EXPECT_EQ(dir.read("memo/m0000001.txt"), "tab!\r\n");
    EXPECT_EQ(app.store.memo_count(), 2);
}

TEST_F(MemoEntry, NoMemoRowToCorrect) {
    start_two_memos();
    // Row 0 is the header and row 3 lies one past the two memos.
    for (int row : {0, 3}) {
        expect(u8"訂正する項目が選択されていません。");
        select(row);
        main().click("Command3");
    }
}

// One case of the table below. The counts of memos and categories are what the folder is filled
// with, and they must be the same after the refusal.
struct Refusal {
    const char* name;
    int memos;
    int categories; // "全部" included
    bool correction;
    QByteArray title;
    QByteArray category;
    const char8_t* message;
    QByteArray messageTitle;
};

TEST(MemoEntryRefusals, ComeInTheirOrderStoreNothingAndLeaveTheDialogOpen) {
    const QByteArray memoLimit = sj(u8"メモの数が限界(1000)を越えます");
    const QByteArray categoryLimit = sj(u8"分類の数が限界(1000)を越えます");
    const QByteArray fresh = sj(u8"新しい分類");
    // The highest count accepted is 999, although the titles speak of 1000. At 999 memos even a
    // correction is refused, which adds no record. Two cases break two rules at once and so fix
    // the order of the checks: number of memos first, then the empty title, then the number of
    // categories.
    const Refusal cases[] = {
        {"new memo, 999 memos", 999, 2, false, "t", sj(u8"仕事"),
         u8"これ以上メモを登録できません。", memoLimit},
        {"correction, 999 memos", 999, 2, true, "t", sj(u8"仕事"),
         u8"これ以上メモを登録できません。", memoLimit},
        {"memo limit before the title", 999, 2, false, "", sj(u8"仕事"),
         u8"これ以上メモを登録できません。", memoLimit},
        {"new memo, empty title", 1, 2, false, "", sj(u8"仕事"), u8"タイトルを入力して下さい。",
         store::app_title()},
        {"correction, empty title", 1, 2, true, "", sj(u8"仕事"), u8"タイトルを入力して下さい。",
         store::app_title()},
        {"title before the category limit", 1, 999, false, "", fresh,
         u8"タイトルを入力して下さい。", store::app_title()},
        {"new memo, 999 categories", 1, 999, false, "t", fresh, u8"これ以上分類を登録できません。",
         categoryLimit},
        {"correction, 999 categories", 1, 999, true, "t", fresh, u8"これ以上分類を登録できません。",
         categoryLimit},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and its own program, because the counts to load differ.
        fake::StoreDir dir;
        std::vector<QByteArray> categories{sj(u8"全部")};
        // Entry 1 is 全部, entry 2 is 仕事, and then come c3, c4 and so on. With 999 categories the
        // last is c999, and 新しい分類 is not among them, so it would need a new entry.
        for (int i = 2; i <= c.categories; ++i)
            categories.push_back(i == 2 ? sj(u8"仕事") : "c" + QByteArray::number(i));
        QByteArray bunrui;
        for (const QByteArray& category : categories)
            bunrui += category + "\r\n";
        dir.write("kotav.dat", fake::numbered_memos(c.memos));
        dir.write("bunrui.dat", bunrui);
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        const QByteArray index = dir.read("kotav.dat");
        const int last = app.store.last_memo_no;
        const std::vector<store::MemoRecord> memos = app.store.memos;
        app.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
            w.setText("Text3", c.title);
            w.setText("Combo1", c.category);
            w.type("Text1", "body");
            // The second press must meet the same refusal as the first, which shows that the first
            // one changed nothing the checks depend on. The message is expected anew for each
            // press.
            for (int press = 0; press < 2; ++press) {
                app.platform.expectMessage(sj(c.message), ui::MB_OK, c.messageTitle);
                w.click("Command1");
                EXPECT_TRUE(w.isOpen());
            }
            w.click("Command2");
        });
        // Command3 needs a selected row, or it would report that no memo is selected instead of
        // opening the dialog.
        app.main().setCurrentRow("Grid1", 1);
        app.main().click(c.correction ? "Command3" : "Command5");
        EXPECT_EQ(app.store.memo_count(), c.memos);
        EXPECT_EQ(app.store.last_memo_no, last);
        EXPECT_EQ(app.store.bunrui_count(), c.categories);
        EXPECT_EQ(dir.read("kotav.dat"), index);
        EXPECT_EQ(dir.read("bunrui.dat"), bunrui);
        EXPECT_EQ(app.store.memos, memos);
        EXPECT_FALSE(dir.exists("memo/m0000001.txt"));
    }
}

TEST(MemoEntryLimits, OneShortOfTheLimitIsStillAccepted) {
    fake::StoreDir dir;
    QByteArray bunrui = sj(u8"全部") + "\r\n";
    // 全部 and c2 to c998 make 998 entries. The save adds one memo and one category, which brings
    // both counts to 999, the most that is accepted.
    for (int i = 2; i <= 998; ++i)
        bunrui += "c" + QByteArray::number(i) + "\r\n";
    dir.write("kotav.dat", fake::numbered_memos(998));
    dir.write("bunrui.dat", bunrui);
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.platform.whenOpened("F_kinyu", [](fake::FakeWindow& w) {
        w.type("Combo1", sj(u8"九百九十九番目"));
        w.type("Text3", "t");
        w.click("Command1");
    });
    app.main().click("Command5");
    EXPECT_EQ(app.store.memo_count(), 999);
    EXPECT_EQ(app.store.bunrui_count(), 999);
    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (999件)"));
}

TEST_F(MemoEntry, KnownCategoryIsAcceptedWhenTheListIsFull) {
    QByteArray bunrui = sj(u8"全部") + "\r\n" + sj(u8"仕事") + "\r\n";
    // 全部, 仕事 and c3 to c999 fill the list with 999 entries. c500 is one of them, so the save needs
    // no room for a new category and must pass.
    for (int i = 3; i <= 999; ++i)
        bunrui += "c" + QByteArray::number(i) + "\r\n";
    dir.write("bunrui.dat", bunrui);
    dir.write("kotav.dat", fake::numbered_memos(1));
    ASSERT_TRUE(app.start(dir));
    new_memo([](fake::FakeWindow& w) {
        w.type("Combo1", "c500");
        w.type("Text3", "t");
        w.click("Command1");
    });
    EXPECT_EQ(app.store.memo_count(), 2);
    EXPECT_EQ(app.store.bunrui_count(), 999);
}

TEST_F(MemoEntry, CancelAndTheCloseBoxChangeNothing) {
    start_two_memos();
    const QByteArray index = dir.read("kotav.dat");
    const std::vector<store::MemoRecord> memos = app.store.memos;
    for (bool closeBox : {false, true}) {
        // The same steps serve both dialogs. In the correction the emptied body matters: if it
        // were saved, it would delete m0000001.txt and set the memo's number to 0.
        const Script leave = [&](fake::FakeWindow& w) {
            w.type("Text3", "x");
            w.setText("Text1", {});
            if (closeBox)
                w.requestClose();
            else
                w.click("Command2");
            EXPECT_FALSE(w.isOpen());
        };
        new_memo(leave);
        correct(1, leave);
    }
    EXPECT_EQ(app.store.memos, memos);
    EXPECT_EQ(app.store.last_memo_no, 2);
    EXPECT_EQ(dir.read("kotav.dat"), index);
    EXPECT_EQ(dir.read("memo/m0000001.txt"), sj(u8"牛乳\r\nパン\r\n"));
    EXPECT_EQ(app.store.bunrui_count(), 3);
}

TEST_F(MemoEntry, TodayPutsTodaysDateIntoTheDateBox) {
    start_two_memos();
    correct(1, [&](fake::FakeWindow& w) {
        // The clock moves on while the dialog is open. The button must read it when clicked, not
        // keep the day the dialog was opened on, and the save takes its time from the same clock.
        app.platform.setNow(QDateTime(QDate(2027, 1, 5), QTime(23, 59, 59)));
        w.click("Command3");
        EXPECT_EQ(w.text("Text2"), "2027/01/05");
        w.click("Command1");
    });
    EXPECT_EQ(app.store.memos[1].hiduke, "2027/01/05");
    EXPECT_EQ(app.store.memos[1].kousin, "27/01/05 23:59:59");
}

TEST_F(MemoEntry, PasteReplacesTheSelectionOrInsertsAtTheCaret) {
    struct Case {
        const char* name;
        int selectionStart; // -1: the caret at the end, nothing selected
        std::optional<QByteArray> clipboard;
        QByteArray body;
    };
    // The selection starts at 1 and is 2 characters long, so in "abcd" it covers "bc", and pasting
    // 貼 gives "a貼d". An empty clipboard and a refused one are separate cases, and neither may
    // delete the selected text.
    const Case cases[] = {
        {"at the caret", -1, sj(u8"貼\r\nる"), sj(u8"abcd貼\r\nる")},
        {"over the selection", 1, sj(u8"貼"), sj(u8"a貼d")},
        {"empty clipboard keeps the selection", 1, QByteArray(), "abcd"},
        {"refused clipboard", 1, std::nullopt, "abcd"},
    };
    start_two_memos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.platform.setClipboard(c.clipboard);
        new_memo([&](fake::FakeWindow& w) {
            w.type("Text1", "abcd");
            if (c.selectionStart >= 0)
                w.select("Text1", c.selectionStart, 2);
            w.click("Command4");
            EXPECT_EQ(w.text("Text1"), c.body);
            w.click("Command2");
        });
    }
}

TEST_F(MemoEntry, TooLargeBodyIsNotShownAndItsFileSurvivesTheCorrection) {
    start_two_memos();
    // One byte over the 32000 that are still read.
    const QByteArray large(32001, 'x');
    dir.write("memo/m0000001.txt", large);
    app.platform.expectMessage(store::body_too_large_message(1), ui::MB_STOP,
                               store::body_too_large_title());
    correct(1, [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.text("Text1"), "");
        w.type("Text1", "new");
        expect(u8"このメモの本文は大きすぎて読み込めなかったため、入力した本文は登録できません。"
               u8"本文を空にして登録すると、今の本文がそのまま残ります。");
        w.click("Command1");
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(w.text("Text1"), "new");
        // An emptied body normally deletes the file and sets the number to 0. Here the box is
        // empty because the body was not loaded, so saving it empty must keep both the file and
        // number 1. Typed text is refused because it would replace a body the user has not seen.
        w.setText("Text1", {});
        w.setText("Text3", sj(u8"大きい"));
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(dir.read("memo/m0000001.txt"), large);
    EXPECT_EQ(app.store.memos[1].title, sj(u8"大きい"));
    EXPECT_EQ(app.store.memos[1].memo_no, 1);
    EXPECT_EQ(app.store.last_memo_no, 2);
}

TEST_F(MemoEntry, MissingBodyIsReportedAndTheMemoGoesOnWithoutIt) {
    struct Case {
        const char* name;
        QByteArray typed;
        int memo_no;
    };
    // The record names body 1, but no such file exists. Saved empty, the memo drops to number 0.
    // With a new body it takes 3, the next one after the counter's 2, and does not go back to 1.
    const Case cases[] = {{"saved empty", "", 0}, {"given a new body", "new", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder and a program of its own for each case.
        fake::StoreDir folder;
        fake::FakeApp program;
        fake::write_memo_folder(folder, shopping() + reading(), {sj(u8"全部"), sj(u8"仕事")},
                                {{2, "b"}});
        ASSERT_TRUE(program.start(folder));
        program.platform.expectMessage(sj(u8"ファイルが見つかりません"), ui::MB_OK,
                                       store::app_title());
        program.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
            EXPECT_EQ(w.text("Text1"), "");
            w.type("Text1", c.typed);
            w.click("Command1");
        });
        program.main().setCurrentRow("Grid1", 1);
        program.main().click("Command3");
        EXPECT_EQ(program.store.memos[1].memo_no, c.memo_no);
        EXPECT_FALSE(folder.exists("memo/m0000001.txt"));
        EXPECT_EQ(folder.exists("memo/m0000003.txt"), c.memo_no == 3);
        EXPECT_FALSE(program.platform.ended());
    }
}

TEST_F(MemoEntry, BodyFileThatCannotBeWrittenKeepsTheDialogOpenWithTheText) {
    start_two_memos();
    // It is held in an optional so that reset can take the read-only file system away while the
    // dialog is still open.
    std::optional<fake::MountedFs> read_only(fake::MountedFs::Kind::Tmpfs);
    if (!read_only->ok() || !read_only->mountReadOnlyOver(dir.filePath("memo")))
        GTEST_SKIP() << "no file system could be mounted here (tests run as root in CI)";
    const QByteArray index = dir.read("kotav.dat");
    new_memo([&](fake::FakeWindow& w) {
        w.type("Text3", "t");
        w.type("Text1", sj(u8"大事な文"));
        app.platform.expectMessage({}, ui::MB_STOP, store::app_title());
        w.click("Command1");
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(w.text("Text1"), sj(u8"大事な文"));
        // The body file is written before the table and the index are touched, so its failure
        // leaves both without the new memo.
        EXPECT_EQ(app.store.memo_count(), 2);
        EXPECT_EQ(dir.read("kotav.dat"), index);
        // Writable again, the memo takes the next number and is saved.
        read_only.reset();
        w.click("Command1");
        EXPECT_FALSE(w.isOpen());
    });
    // The failed attempt has already used up number 3.
    EXPECT_EQ(app.store.memos[1].memo_no, 4);
    EXPECT_EQ(dir.read("memo/m0000004.txt"), sj(u8"大事な文\r\n"));
}

TEST_F(MemoEntry, IndexThatCannotBeWrittenIsReportedAndTheMemoStaysInMemory) {
    start_two_memos();
    // A folder in the place of the index cannot be opened for writing, even by root, whereas
    // taking away write permission would not stop root.
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    ASSERT_TRUE(QDir().mkdir(dir.filePath("kotav.dat")));
    new_memo([&](fake::FakeWindow& w) {
        w.type("Text3", "t");
        app.platform.expectMessage({}, ui::MB_STOP, store::app_title());
        w.click("Command1");
        // Unlike a body that cannot be written, this failure closes the dialog: the memo is
        // already in the table.
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(app.store.memo_count(), 3);
    EXPECT_EQ(app.store.memos[1].title, "t");
    // The expectation above leaves the text empty, so the file name in the message is checked
    // here.
    EXPECT_EQ(app.platform.shownMessages().back().text.contains("kotav.dat"), true);
}

} // namespace
