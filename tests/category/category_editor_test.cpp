/*
 * Opens the category editor from the main window's menu, works it through a script and checks the
 * file, the store and the category box afterwards. The editor works on its own list, in which 全部
 * does not appear. Moves and deletions reach bunrui.dat and the main window only when Command4
 * closes it. The category box then returns to 全部 and the list shows every memo again, even those
 * whose category has been deleted.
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

// One memo as six lines of kotav.dat. Each ends in CR LF, so records can be joined with +.
QByteArray record(const QByteArray& bunrui, const QByteArray& title) {
    return crlf({"2026/01/02", bunrui, title, " 0 ", "26/01/02 10:00:00", ""});
}

// Reads a list or combo box entry by entry, so a test can compare content and order at once.
std::vector<QByteArray> items(const fake::FakeWindow& window, const char* control) {
    std::vector<QByteArray> out;
    for (int i = 0; i < window.itemCount(control); ++i)
        out.push_back(window.itemText(control, i));
    return out;
}

class CategoryEditorTest : public ::testing::Test {
protected:
    void start(std::initializer_list<QByteArray> categories,
               const QByteArray& index = record(sj(u8"仕事"), "a")) {
        dir.write("kotav.dat", index);
        dir.write("bunrui.dat", crlf(categories));
        ASSERT_TRUE(app.start(dir));
    }
    // Opens the editor and runs steps on it; the steps must close it.
    void edit(fake::FakePlatform::Script steps) {
        // The steps are handed over first, because the click opens the editor. They have run by
        // the time edit() returns, and the checks after it rely on that.
        app.platform.whenOpened("F_bunrui", std::move(steps));
        app.main().click("menu_bunrui");
    }
    // Has to be called before the click that raises the message.
    void expect(const char8_t* message) {
        app.platform.expectMessage(sj(message), ui::MB_OK, store::app_title());
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(CategoryEditorTest, OpensCentredWithoutCloseBoxAndNothingSelected) {
    start({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")});
    edit([&](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), sj(u8"分類の編集"));
        EXPECT_EQ(w.layout().frame, ui::Frame::NoCloseBox);
        fake::expect_centred_over(w, app.main());
        // 全部 is left out, so entry 0 here is entry 1 of the main window's category box.
        EXPECT_EQ(items(w, "List1"), (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味")}));
        EXPECT_EQ(w.currentIndex("List1"), -1);
        w.click("Command4");
    });
}

TEST_F(CategoryEditorTest, OnlyAllCategoriesAsksForASelectionAndSavesTheSingleLine) {
    start({sj(u8"全部")});
    // Emptied after the start-up has read it, so the line found at the end can only have been
    // written by closing the editor.
    dir.write("bunrui.dat", {});
    edit([&](fake::FakeWindow& w) {
        EXPECT_EQ(w.itemCount("List1"), 0);
        // With nothing selected, each button asks for a selection in its own words and changes
        // nothing.
        expect(u8"上に移動する項目を選んでください");
        w.click("Command1");
        expect(u8"下に移動する項目を選んでください");
        w.click("Command2");
        expect(u8"削除する項目を選んでください");
        w.click("Command3");
        w.click("Command4");
    });
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部")}));
    EXPECT_EQ(items(app.main(), "Combo1"), std::vector<QByteArray>{sj(u8"全部")});
}

TEST_F(CategoryEditorTest, TheOnlyUserCategoryCanMoveNeitherUpNorDown) {
    start({sj(u8"全部"), sj(u8"仕事")});
    edit([&](fake::FakeWindow& w) {
        // A single entry is first and last at once, so both directions are refused and the
        // selection stays.
        w.pick("List1", 0);
        expect(u8"これより上には移動できません");
        w.click("Command1");
        expect(u8"これより下には移動できません");
        w.click("Command2");
        EXPECT_EQ(w.currentIndex("List1"), 0);
        w.click("Command4");
    });
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"仕事")}));
}

TEST_F(CategoryEditorTest, MovedCategoryStaysSelectedAndTheOrderIsSavedOnlyOnClose) {
    start({sj(u8"全部"), "A", "B", "C", "D"});
    edit([&](fake::FakeWindow& w) {
        // D moves from index 3 to 1. The second click works without a new pick because the
        // selection moves along with the entry.
        w.pick("List1", 3);
        w.click("Command1");
        w.click("Command1");
        EXPECT_EQ(items(w, "List1"), (std::vector<QByteArray>{"A", "D", "B", "C"}));
        EXPECT_EQ(w.currentIndex("List1"), 1);
        // A goes down two places, from A D B C by way of D A B C to D B A C.
        w.pick("List1", 0);
        w.click("Command2");
        w.click("Command2");
        EXPECT_EQ(items(w, "List1"), (std::vector<QByteArray>{"D", "B", "A", "C"}));
        EXPECT_EQ(w.currentIndex("List1"), 2);
        // Nothing reaches the file or the filter before "終了".
        EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), "A", "B", "C", "D"}));
        EXPECT_EQ(app.main().itemText("Combo1", 1), "A");
        w.click("Command4");
    });
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), "D", "B", "A", "C"}));
    EXPECT_EQ(items(app.main(), "Combo1"),
              (std::vector<QByteArray>{sj(u8"全部"), "D", "B", "A", "C"}));
    // Refilling the box must leave it on 全部, both as the selected entry and as text.
    EXPECT_EQ(app.main().currentIndex("Combo1"), 0);
    EXPECT_EQ(app.main().text("Combo1"), sj(u8"全部"));
}

TEST_F(CategoryEditorTest, DeletedCategoryLeavesItsMemosListedUnderAll) {
    start({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")},
          record(sj(u8"仕事"), "a") + record(sj(u8"趣味"), "b") + record(sj(u8"仕事"), "c"));
    // Chosen so that the list holds just "b" while the editor is open; the three memos counted
    // later show that closing lifts the filter.
    app.main().pick("Combo1", 2);
    ASSERT_EQ(app.store.listed_count, 1);
    edit([&](fake::FakeWindow& w) {
        w.pick("List1", 0);
        w.click("Command3");
        EXPECT_EQ(items(w, "List1"), std::vector<QByteArray>{sj(u8"趣味")});
        // A deletion leaves nothing selected, so the next one needs a new pick.
        EXPECT_EQ(w.currentIndex("List1"), -1);
        w.click("Command4");
    });
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"趣味")}));
    EXPECT_EQ(items(app.main(), "Combo1"), (std::vector<QByteArray>{sj(u8"全部"), sj(u8"趣味")}));
    EXPECT_EQ(app.store.listed_count, 3);
    // Row 3 is "c". Its memo keeps the text 仕事 although the list of categories no longer has it.
    EXPECT_EQ(app.main().gridCell("Grid1", 3, 0), sj(u8"仕事"));
    EXPECT_EQ(app.store.memos[1].bunrui, sj(u8"仕事"));
}

TEST_F(CategoryEditorTest, FailedSaveIsReportedAndTheNewOrderStillReachesTheFilter) {
    start({sj(u8"全部"), "A", "B"});
    // A folder under the file's name makes the save fail after a normal start.
    ASSERT_TRUE(QFile::remove(dir.filePath("bunrui.dat")));
    ASSERT_TRUE(QDir().mkdir(dir.filePath("bunrui.dat")));
    edit([&](fake::FakeWindow& w) {
        w.pick("List1", 1);
        w.click("Command1");
        app.platform.expectMessage({}, ui::MB_STOP, store::app_title());
        w.click("Command4");
    });
    // The failed save undoes nothing: box and store both take the new order, with 全部 at position 1
    // of bunrui_list and B at 2.
    EXPECT_EQ(items(app.main(), "Combo1"), (std::vector<QByteArray>{sj(u8"全部"), "B", "A"}));
    EXPECT_EQ(app.store.bunrui_list[2], "B");
}

} // namespace
