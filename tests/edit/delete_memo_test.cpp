/*
 * Exercises deleting the selected memo through a confirmation that does not block the main window.
 * The tests select a row, press the button and get the open dialog back, so they can change the
 * selection or the filter before answering it. The row that is current at the moment of confirming
 * decides what is deleted. The outcome is read from the index file, the body files and the store,
 * and a body that cannot be removed must keep its record.
 */
#include "edit_app_test.h"
#include "support/centring.h"
#include "support/layout_checks.h"
#include "support/password_fixtures.h"

#include <QDir>

#include <map>
#include <string>
#include <vector>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

QByteArray memo_a() {
    return index_record("2026/12/01", sj(u8"仕事"), "a", 1, "26/12/01 10:00:00");
}
// Memo number 0 means there is no body file, so deleting this memo touches only the index.
QByteArray memo_b() {
    return index_record("2026/12/02", sj(u8"趣味"), "b", 0, "26/12/02 10:00:00");
}
// It shares its category with memo a, so a filter on 仕事 lists a in row 1 and this one in row 2,
// although it is third in the index.
QByteArray memo_c() {
    return index_record("2026/12/03", sj(u8"仕事"), "c", 3, "26/12/03 10:00:00", "SECRET");
}

class DeleteMemo : public EditAppTest {
protected:
    void start_three_memos() {
        start(memo_a() + memo_b() + memo_c(), {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")},
              {{1, "a"}, {3, "c"}});
    }
    // Presses "削除" for the row; the confirmation stays open, as it does not wait.
    fake::FakeWindow* ask(int row) {
        // Gives null both when no dialog was created and when the one found is closed. Asking
        // again while it is open gives the same dialog.
        select(row);
        main().click("Command4");
        fake::FakeWindow* dialog = app.platform.window("F_sakujo");
        return dialog && dialog->isOpen() ? dialog : nullptr;
    }
    // A failed assertion leaves only this helper; the calling test goes on.
    void confirm(int row) {
        fake::FakeWindow* dialog = ask(row);
        ASSERT_TRUE(dialog);
        dialog->click("Command1");
    }
};

TEST_F(DeleteMemo, ConfirmationSaysWhatItDoesAndOpensCentred) {
    start_three_memos();
    fake::FakeWindow* w = ask(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(fake::what_each_control_says(w->layout()),
              (std::map<std::string, QByteArray>{{"Label1", sj(u8"このメモを削除しますか？")},
                                                 {"Command1", sj(u8"削除する")},
                                                 {"Command2", sj(u8"やっぱりやめる")}}));
    EXPECT_EQ(fake::tab_order(w->layout()), (std::vector<std::string>{"Command1", "Command2"}));
    EXPECT_EQ(w->caption(), sj(u8"削除"));
    fake::expect_centred_over(*w, app.main());
    w->click("Command2");
}

TEST_F(DeleteMemo, NoMemoRowSelected) {
    start_three_memos();
    // The list has rows 1 to 3, so 0 lies before the first memo and 4 behind the last.
    for (int row : {0, 4}) {
        expect(u8"削除する項目が選択されていません。");
        select(row);
        main().click("Command4");
        EXPECT_EQ(app.platform.window("F_sakujo"), nullptr);
    }
}

TEST_F(DeleteMemo, ConfirmedDeletionRemovesTheRecordAndItsBodyAtOnce) {
    start_three_memos();
    main().pick("Combo1", 1);
    ASSERT_EQ(app.store.listed_count, 2);
    main().setText("Text1", "a");
    // Row 2 of the filtered list is the SECRET memo c; no password is asked.
    app.store.settings[0] = fake::stored_abc();
    fake::FakeWindow* w = ask(2);
    ASSERT_TRUE(w);
    w->click("Command1");
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
    EXPECT_EQ(dir.read("kotav.dat"), memo_a() + memo_b());
    // The filter's text stays 仕事, yet memo b of 趣味 is listed again: after a deletion the list
    // shows all remaining memos.
    EXPECT_EQ(fake::listed_rows(main()),
              (std::vector<QByteArray>{sj(u8"仕事|2026/12/01|a"), sj(u8"趣味|2026/12/02|b")}));
    // Indexed by row. Element 0 is no memo row, row 1 is memo a with number 1, and row 2 is memo b
    // with number 0. The element behind the last row is 0, so the number 3 of the deleted memo is
    // gone.
    EXPECT_EQ(app.store.row_memo_no, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(main().text("Text1"), "");
    EXPECT_EQ(main().text("Combo1"), sj(u8"仕事"));
    EXPECT_EQ(main().caption(), store::app_title() + sj(u8" (2件)"));
}

TEST_F(DeleteMemo, MemoWithoutBodyOrWithItsFileGoneIsDeletedSilently) {
    start_three_memos();
    ASSERT_TRUE(QFile::remove(dir.bodyPath(1)));
    // Row 2 is memo b, which never had a body. After that a is still in row 1, and its file has
    // just been removed. No message is expected for either.
    confirm(2);
    EXPECT_EQ(dir.read("kotav.dat"), memo_a() + memo_c());
    confirm(1);
    EXPECT_EQ(dir.read("kotav.dat"), memo_c());
    EXPECT_TRUE(dir.exists("memo/m0000003.txt"));
}

TEST_F(DeleteMemo, SameTitlesDeleteTheRecordAndTheBodyOfTheRow) {
    // Title and category are equal, so only the row and its memo number tell the two memos apart.
    start(index_record("2026/12/01", sj(u8"仕事"), "same", 1) +
              index_record("2026/12/02", sj(u8"仕事"), "same", 2, {}, "SECRET"),
          {sj(u8"全部"), sj(u8"仕事")}, {{1, "first"}, {2, "second"}});
    confirm(2);
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
    EXPECT_FALSE(dir.exists("memo/m0000002.txt"));
    ASSERT_EQ(app.store.memo_count(), 1);
    EXPECT_EQ(app.store.memos[1].memo_no, 1);
}

TEST_F(DeleteMemo, TheMainWindowStaysUsableAndTheRowCurrentAtTheConfirmationCounts) {
    start_three_memos();
    fake::FakeWindow* w = ask(1);
    ASSERT_TRUE(w);
    // The dialog was opened for memo a, but the selection moves to c before the answer, so c is
    // deleted and a stays.
    select(3);
    w->click("Command1");
    EXPECT_EQ(dir.read("kotav.dat"), memo_a() + memo_b());
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
}

TEST_F(DeleteMemo, RowThatIsNoLongerAMemoRowDeletesNothing) {
    start_three_memos();
    fake::FakeWindow* w = ask(3);
    ASSERT_TRUE(w);
    // The filter 趣味 leaves one row, so row 3, for which the dialog was opened, no longer exists.
    // The message appears, and the dialog stays open until Command2 closes it.
    main().pick("Combo1", 2);
    ASSERT_EQ(app.store.listed_count, 1);
    expect(u8"削除する項目が選択されていません。");
    w->click("Command1");
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(app.store.memo_count(), 3);
    EXPECT_TRUE(dir.exists("memo/m0000003.txt"));
    w->click("Command2");
}

TEST_F(DeleteMemo, SecondPressRaisesTheOpenDialogAndAClosedOneStartsAfresh) {
    start_three_memos();
    fake::FakeWindow* first = ask(1);
    ASSERT_TRUE(first);
    // The second press does not open another dialog; it raises the first one, which counts one
    // raise.
    fake::FakeWindow* again = ask(2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->raiseCount(), 1);
    first->requestClose();
    EXPECT_FALSE(first->isOpen());
    // A dialog opened after the close box was used counts its raises from 0 again.
    fake::FakeWindow* fresh = ask(1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->raiseCount(), 0);
    fresh->click("Command2");
    EXPECT_EQ(app.store.memo_count(), 3);
    EXPECT_EQ(dir.read("kotav.dat"), memo_a() + memo_b() + memo_c());
}

TEST_F(DeleteMemo, BodyFileThatCannotBeRemovedKeepsItsMemo) {
    start_three_memos();
    ASSERT_TRUE(QFile::remove(dir.bodyPath(1)));
    // With a folder that is not empty at the body's path, removing it as a file fails, and the
    // record must then stay in the index.
    ASSERT_TRUE(QDir().mkpath(dir.bodyPath(1) + "/inside"));
    fake::FakeWindow* w = ask(1);
    ASSERT_TRUE(w);
    app.platform.expectMessage({}, ui::MB_STOP, store::app_title());
    w->click("Command1");
    EXPECT_EQ(app.store.memo_count(), 3);
    EXPECT_EQ(dir.read("kotav.dat"), memo_a() + memo_b() + memo_c());
    w->click("Command2");
}

} // namespace
