/*
 * Starts the program on a given table, sorts it from the menu and reads the new order from the
 * grid. A sort rearranges the memo table itself and then lists all of it, so row and table
 * position agree afterwards and the index file is saved in that order. Memos with equal keys keep
 * their former order, which is why sorting by date and then by category gives dates in order
 * inside each category. Keys are compared as bytes, with no knowledge of dates or of the alphabet.
 */
#include "browse_fixture.h"

#include <gtest/gtest.h>

namespace {

using browse_test::listed_titles;
using browse_test::Memo;
using text::sj;
using Titles = std::vector<QByteArray>;

Memo dated(const QByteArray& bunrui, const QByteArray& hiduke, const QByteArray& title) {
    return {bunrui, title, 0, {}, hiduke};
}

// Category and date are the same for all of these, so only the update time can decide the order.
Memo updated(const QByteArray& kousin, const QByteArray& title) {
    return {sj(u8"仕事"), title, 0, {}, "2026/01/02", kousin};
}

// Members are destroyed in reverse order, so the program goes before the folder it works on.
struct Started {
    fake::StoreDir dir;
    fake::FakeApp app;
};

// The program started on these memos; the categories are those of the memos.
void start(Started& s, const std::vector<Memo>& memos) {
    // Each category once, in the order it first appears; a test that picks from Combo1 depends on
    // this order.
    std::vector<QByteArray> categories;
    for (const Memo& m : memos)
        if (std::find(categories.begin(), categories.end(), m.bunrui) == categories.end())
            categories.push_back(m.bunrui);
    browse_test::write_store(s.dir, memos, categories);
    ASSERT_TRUE(s.app.start(s.dir));
}

TEST(SortOrders, DateThenCategoryGivesDatesAscendingInsideEachCategory) {
    Started s;
    start(s, {dated("B", "2026/03/01", "b3"), dated("A", "2026/02/01", "a2"),
              dated("B", "2026/01/01", "b1"), dated("A", "2026/03/01", "a3"),
              dated("A", "2026/01/01", "a1"), dated("B", "2026/02/01", "b2x"),
              dated("B", "2026/02/01", "b2y")});
    s.app.main().click("Menu_narabe_hiduke");
    // b1 comes before a1, and b3 before a3, because they stood earlier in the table and their
    // dates are equal.
    EXPECT_EQ(listed_titles(s.app.main()), (Titles{"b1", "a1", "a2", "b2x", "b2y", "b3", "a3"}));
    s.app.main().click("Menu_narabe_bunrui");
    EXPECT_EQ(listed_titles(s.app.main()), (Titles{"a1", "a2", "a3", "b1", "b2x", "b2y", "b3"}));
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(s.app.store.row_record[row], row);
}

// A few equal keys could stay in order by luck. Here (i * 7) % 3 deals sixty memos in turn to
// three categories, twenty each, and the title holds the starting position.
TEST(SortOrders, EqualKeysKeepTheirOrderInALongTable) {
    const std::vector<QByteArray> categories = {sj(u8"趣味"), sj(u8"仕事"), sj(u8"買い物")};
    std::vector<Memo> memos;
    for (int i = 0; i < 60; ++i)
        memos.push_back(dated(categories[(i * 7) % 3], "2026/01/01", QByteArray::number(i)));
    Started s;
    start(s, memos);
    s.app.main().click("Menu_narabe_bunrui");
    ASSERT_EQ(s.app.store.memo_count(), 60);
    // Records count from 1, so the last pair compared is 59 and 60. Inside a category the starting
    // positions must rise.
    for (int i = 1; i < 60; ++i) {
        const store::MemoRecord& a = s.app.store.memos[i];
        const store::MemoRecord& b = s.app.store.memos[i + 1];
        if (a.bunrui == b.bunrui) {
            EXPECT_LT(a.title.toInt(), b.title.toInt()) << i;
        }
    }
}

TEST(SortOrders, UpdateOrderComparesTimestampTextsNewestFirstAndEmptyLast) {
    Started s;
    // The two-digit years are compared as text: 99 is above 26 and 26 above 00, so 1999 leads and
    // 2000 comes after 2026. The empty text is smallest and ends up last.
    start(s, {updated("", "first run"), updated("00/01/01 00:00:00", "2000"),
              updated("26/05/01 09:30:00", "may"), updated("99/12/31 23:59:59", "1999"),
              updated("26/05/01 09:30:00", "may again"), updated("26/05/01 10:00:00", "later")});
    s.app.main().click("Menu_narabi_kousin");
    EXPECT_EQ(listed_titles(s.app.main()),
              (Titles{"1999", "later", "may", "may again", "2000", "first run"}));
}

// Half-width katakana (0xA1 to 0xDF) lie after the first kanji (0x88 to 0x9F) in the code.
TEST(SortOrders, CategoriesOrderByTheirShiftJisBytes) {
    // The first bytes rise: 0x31 for 1, 0x42 for B, 0x61 for a, 0x82 for あ, 0x83 for カ, 0x8E for
    // 仕, 0xB6 for ｶ. 仕事 precedes 仕事帳 as its beginning.
    const Titles expected = {"digit", "upper",     "lower",        "hiragana", "katakana",
                             "kanji", "kanji too", "longer kanji", "halfwidth"};
    Started s;
    start(s, {{sj(u8"仕事"), "kanji"},
              {sj(u8"ｶｰﾄﾞ"), "halfwidth"},
              {sj(u8"カード"), "katakana"},
              {"apple", "lower"},
              {sj(u8"仕事帳"), "longer kanji"},
              {sj(u8"あそび"), "hiragana"},
              {"Book", "upper"},
              {sj(u8"仕事"), "kanji too"},
              {sj(u8"1月"), "digit"}});
    s.app.main().click("Menu_narabe_bunrui");
    EXPECT_EQ(listed_titles(s.app.main()), expected);
}

TEST(SortOrders, SortListsEveryMemoAndLeavesTheFilterTexts) {
    Started s;
    start(s,
          {dated(sj(u8"趣味"), "2026/02/01", "hobby"), dated(sj(u8"仕事"), "2026/01/01", "work")});
    // Entry 1 is 趣味, whose only title "hobby" has no "wo", so the search lists nothing. "rk" is
    // then added without a search, leaving "work" in the box.
    s.app.main().pick("Combo1", 1);
    s.app.main().type("Combo2", "wo");
    s.app.main().click("Command1");
    s.app.main().type("Combo2", "rk");
    ASSERT_EQ(s.app.store.listed_count, 0);

    s.app.main().click("Menu_narabe_hiduke");
    EXPECT_EQ(listed_titles(s.app.main()), (Titles{"work", "hobby"}));
    EXPECT_EQ(s.app.store.listed_count, 2);
    // Both boxes keep their texts although the list no longer follows them.
    EXPECT_EQ(s.app.main().text("Combo1"), sj(u8"趣味"));
    EXPECT_EQ(s.app.main().text("Combo2"), "work");
}

TEST(SortOrders, MemoIndexIsSavedInTheSortedOrder) {
    const std::vector<Memo> memos = {
        {sj(u8"趣味"), "b", 2, "SECRET", "2026/02/01", "26/02/01 08:00:00"},
        {sj(u8"仕事"), "a", 0, {}, "2026/03/01", "26/03/01 08:00:00"},
        {sj(u8"趣味"), "c", 3, {}, "2026/01/01", "26/01/01 08:00:00"}};
    Started s;
    start(s, memos);
    s.app.main().click("Menu_narabe_bunrui");
    // 仕事 sorts first, so "a" without a body is row 1 and "b" row 2; body number and SECRET mark
    // must travel with their memo.
    EXPECT_EQ(s.app.store.row_memo_no[1], 0);
    EXPECT_EQ(s.app.store.row_memo_no[2], 2);
    EXPECT_EQ(s.app.store.row_secret[2], "SECRET");
    s.app.main().click("Command6");
    ASSERT_TRUE(s.app.platform.ended());
    EXPECT_EQ(s.dir.read("kotav.dat"), browse_test::index_file({memos[1], memos[0], memos[2]}));
}

// With no records there is nothing to compare or list, and the sort must cope with that.
TEST(SortOrders, EmptyTableSortsToAnEmptyList) {
    Started s;
    start(s, {});
    s.app.main().click("Menu_narabi_kousin");
    EXPECT_EQ(s.app.main().gridRowCount("Grid1"), 0);
    EXPECT_EQ(s.app.store.listed_count, 0);
    EXPECT_EQ(s.app.store.row_memo_no[1], 0);
}

} // namespace
