/*
 * Checks how a memo's body file is opened on the desktop from the main window, either with the
 * Command2 button or by a double click on a row of Grid1. Each test loads three memos, registers
 * the answer to the password dialog and the expected message, and then clicks, because both come
 * up during the click itself. The results are read from the files passed to the fake platform, the
 * memo table in memory and, in some tests, kotav.dat. A refusal must leave the table as it was,
 * while an opened memo is redated and moves to the top of it.
 */
#include "edit_app_test.h"
#include "support/password_fixtures.h"

#include <QDir>

#include <vector>

namespace {

using fake::index_record;
using text::sj;

class ExternalEdit : public EditAppTest {
protected:
    // Row 1 plain with body 1, row 2 SECRET with body 2, row 3 SECRET without a body.
    void start_with_password() {
        start(index_record("2026/12/01", sj(u8"仕事"), "plain", 1, "26/12/01 10:00:00") +
                  index_record("2026/12/02", sj(u8"趣味"), "secret", 2, "26/12/02 10:00:00",
                               "SECRET") +
                  index_record("2026/12/03", sj(u8"仕事"), "bodiless", 0, "26/12/03 10:00:00",
                               "SECRET"),
              {sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}, {{1, "p"}, {2, "s"}});
        // This is the stored form of the password "abc", so the tests below have "abc" accepted
        // and "x" refused.
        app.store.settings[0] = fake::stored_abc();
    }
    // Call this before the click that opens the prompt. The lambda holds its own copy of keys
    // because it runs later, when F_passin opens.
    void answer_password(const QByteArray& keys) {
        app.platform.whenOpened("F_passin",
                                [keys](fake::FakeWindow& w) { fake::type_and_confirm(w, keys); });
    }
    void cancel_password() {
        app.platform.whenOpened("F_passin", [](fake::FakeWindow& w) { w.click("Command2"); });
    }
    void double_click(int row) {
        select(row);
        main().doubleClick("Grid1");
    }
};

TEST_F(ExternalEdit, RefusalsOfTheButtonAndTheDoubleClickChangeNothing) {
    struct Case {
        const char* name;
        bool doubleClick;
        int row;
        int prompt; // 0: no prompt, 1: cancelled, 2: wrong password, 3: right one, 4: empty
        const char8_t* message;
    };
    // The two ways in run their checks in a different order. For row 3, SECRET and without a body,
    // the button reports the missing file at once, while the double click asks first and reports
    // it after "abc". A cancelled or empty prompt ends without a message, a wrong password gets
    // one.
    const Case cases[] = {
        {"button on the header", false, 0, 0, u8"項目が選択されていません。"},
        {"button past the last row", false, 4, 0, u8"項目が選択されていません。"},
        {"button on a memo without body asks nothing", false, 3, 0,
         u8"メモのファイルがありません。"},
        {"button, prompt cancelled", false, 2, 1, nullptr},
        {"button, wrong password", false, 2, 2, nullptr},
        {"button, nothing typed", false, 2, 4, nullptr},
        {"double click on the header", true, 0, 0, u8"項目が選択されていません。"},
        {"double click past the last row", true, 4, 0, u8"項目が選択されていません。"},
        {"double click, prompt cancelled", true, 2, 1, nullptr},
        {"double click, wrong password", true, 2, 2, nullptr},
        {"double click on a SECRET memo without body asks first", true, 3, 3,
         u8"メモのファイルがありません。"},
        {"double click on it, prompt cancelled", true, 3, 1, nullptr},
    };
    start_with_password();
    const std::vector<store::MemoRecord> memos = app.store.memos;
    const QByteArray index = dir.read("kotav.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prompt == 1)
            cancel_password();
        if (c.prompt == 2) {
            answer_password("x");
            app.platform.expectMessage(sj(u8"パスワードが間違っています。"), ui::MB_OK, {});
        }
        if (c.prompt == 3)
            answer_password("abc");
        if (c.prompt == 4)
            answer_password("");
        if (c.message)
            expect(c.message);
        if (c.doubleClick) {
            double_click(c.row);
        } else {
            select(c.row);
            main().click("Command2");
        }
        EXPECT_EQ(app.store.memos, memos);
        EXPECT_TRUE(app.platform.openedFiles().empty());
    }
    EXPECT_EQ(dir.read("kotav.dat"), index);
}

TEST_F(ExternalEdit, OpenedMemoIsDatedTodayListedFirstAndItsFileOpened) {
    start_with_password();
    // Entry 2 is 趣味, and "sec" matches "secret", so row 1 of the list is record 2 of the table.
    // Using the row number as the record number would open "plain" instead.
    main().pick("Combo1", 2);
    main().setText("Combo2", "sec");
    ASSERT_EQ(app.store.listed_count, 1);
    const QByteArray index = dir.read("kotav.dat");
    answer_password("abc");
    select(1);
    main().click("Command2");
    ASSERT_EQ(app.platform.openedFiles().size(), 1u);
    EXPECT_EQ(QDir::cleanPath(app.platform.openedFiles()[0]), dir.bodyPath(2));
    EXPECT_EQ(app.store.memos[1], (store::MemoRecord{"2026/12/20", sj(u8"趣味"), "secret", 2,
                                                     "26/12/20 09:30:15", "SECRET"}));
    EXPECT_EQ(app.store.memos[2].title, "bodiless");
    EXPECT_EQ(app.store.memos[3].title, "plain");
    // The list is rebuilt without the filter, although both boxes still show their text.
    EXPECT_EQ(app.store.listed_count, 3);
    EXPECT_EQ(main().text("Combo1"), sj(u8"趣味"));
    EXPECT_EQ(main().text("Combo2"), "sec");
    EXPECT_EQ(main().text("Text1"), "");
    // The new date is in memory at this point, and the index on disk still has 2026/12/02.
    EXPECT_EQ(dir.read("kotav.dat"), index);
}

TEST_F(ExternalEdit, DoubleClickOpensThePlainMemoWithoutAsking) {
    start_with_password();
    double_click(1);
    ASSERT_EQ(app.platform.openedFiles().size(), 1u);
    EXPECT_EQ(QDir::cleanPath(app.platform.openedFiles()[0]), dir.bodyPath(1));
    EXPECT_EQ(app.store.memos[1].title, "plain");
    EXPECT_EQ(app.store.memos[1].hiduke, "2026/12/20");
}

TEST_F(ExternalEdit, ABodyTheDesktopCannotOpenIsNamedForOpeningByHand) {
    start_with_password();
    app.platform.setCanOpenFiles(false);
    app.platform.expectMessage(
        sj(u8"ファイル「") + text::encodeLossy(dir.bodyPath(2)) +
            sj(u8"」を開けるアプリケーションが見つかりませんでした。\r\n"
               u8"テキストエディターを起動して、このファイルを開いてください。"),
        ui::MB_OK, store::app_title());
    answer_password("abc");
    select(2);
    main().click("Command2");
    // The platform records the attempt even though it fails, and the memo is redated and moved up
    // all the same.
    ASSERT_EQ(app.platform.openedFiles().size(), 1u);
    EXPECT_EQ(app.store.memos[1], (store::MemoRecord{"2026/12/20", sj(u8"趣味"), "secret", 2,
                                                     "26/12/20 09:30:15", "SECRET"}));
    EXPECT_EQ(main().gridCell("Grid1", 1, 2), "secret");
}

} // namespace
