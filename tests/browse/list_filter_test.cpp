/*
 * Filters a table of six memos by category and by keyword and checks the titles in the grid
 * against the row tables in the store. Those tables count from 1: row_record gives a row's
 * position in the memo table, row_memo_no the number of its body, 0 when it has none. Picking a
 * category filters at once and empties the keyword box; text typed into either box waits for the
 * search button, which applies both boxes together. The fixture starts the program anew for each
 * test.
 */
#include "browse_fixture.h"
#include "store/limits.h"

#include <gtest/gtest.h>

namespace {

using browse_test::listed_titles;
using browse_test::Memo;
using text::sj;
using Titles = std::vector<QByteArray>;

// Titles whose double-byte characters end in bytes that are ASCII letters or "\":
// ア is 0x83 0x41, 表 is 0x95 0x5C, ソ is 0x83 0x5C.
class ListFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Table positions 1, 3 and 5 are 仕事, 2 and 4 are 趣味, 6 is 買い物. The first three memos have
        // body numbers, the others 0.
        browse_test::write_store(dir,
                                 {{sj(u8"仕事"), sj(u8"アイス"), 1},
                                  {sj(u8"趣味"), sj(u8"表計算"), 2},
                                  {sj(u8"仕事"), "Report ABC", 3},
                                  {sj(u8"趣味"), sj(u8"ＡＢＣ会議"), 0},
                                  {sj(u8"仕事"), "C:\\temp", 0},
                                  {sj(u8"買い物"), sj(u8"ソース"), 0, {}, "2026/05/05"}},
                                 {sj(u8"仕事"), sj(u8"趣味"), sj(u8"買い物")});
        // These words stand in no title, so a search for one of them must find nothing unless
        // bodies were searched.
        dir.write("memo/m0000001.txt", sj(u8"本文にだけある言葉\r\n"));
        ASSERT_TRUE(app.start(dir));
    }
    fake::FakeWindow& main() { return app.main(); }
    // Leaves the category box as it is, so the keyword narrows whatever category stands there.
    void search(const QByteArray& keyword) {
        main().setText("Combo2", keyword);
        main().click("Command1");
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(ListFilterTest, KeywordMatchesWholeCharactersOfTitlesOnly) {
    struct Case {
        QByteArray keyword;
        Titles found;
    };
    // A bytewise search would find "A" in アイス and "\" in 表計算 and ソース. Case and width count: "abc"
    // does not find ABC, and ＡＢＣ finds only the full-width title. 言葉 is in a body, 仕事 is a
    // category and 05 part of a date, so these three find nothing.
    const std::vector<Case> cases = {
        {"A", {"Report ABC"}},
        {"\\", {"C:\\temp"}},
        {sj(u8"ア"), {sj(u8"アイス")}},
        {sj(u8"イ"), {sj(u8"アイス")}},
        {sj(u8"計算"), {sj(u8"表計算")}},
        {"port", {"Report ABC"}},
        {"abc", {}},
        {"ABC", {"Report ABC"}},
        {sj(u8"ＡＢＣ"), {sj(u8"ＡＢＣ会議")}},
        {sj(u8"ｱｲｽ"), {}},
        {sj(u8"言葉"), {}},
        {sj(u8"仕事"), {}},
        {"05", {}},
        {sj(u8"ース"), {sj(u8"ソース")}},
    };
    for (const Case& c : cases) {
        search(c.keyword);
        EXPECT_EQ(listed_titles(main()), c.found) << text::decode(c.keyword).toStdString();
        EXPECT_EQ(app.store.listed_count, int(c.found.size()));
    }
}

TEST_F(ListFilterTest, AllCategoriesAndNoKeywordListEveryMemoInTableOrder) {
    // Goes through the two memos of 趣味 first, so the full list checked below comes from a new
    // filling and not from the start-up.
    main().pick("Combo1", 2);
    main().pick("Combo1", 0);
    search({});
    ASSERT_EQ(app.store.listed_count, 6);
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(app.store.row_record[row], row);
        EXPECT_EQ(app.store.row_memo_no[row], app.store.memos[row].memo_no);
    }
    // The entry behind the last listed row has to be 0.
    EXPECT_EQ(app.store.row_memo_no[7], 0);
}

TEST_F(ListFilterTest, CategoryListsItsMemosAndEmptiesTheKeywordBox) {
    // If this keyword outlived the pick, the list below would hold only "Report ABC".
    main().type("Combo2", "ABC");
    main().pick("Combo1", 1);
    EXPECT_EQ(main().text("Combo2"), QByteArray());
    EXPECT_EQ(listed_titles(main()), (Titles{sj(u8"アイス"), "Report ABC", "C:\\temp"}));
    EXPECT_EQ(app.store.listed_count, 3);
    EXPECT_EQ(app.store.row_memo_no[1], 1);
    EXPECT_EQ(app.store.row_memo_no[2], 3);
    // Two zeros for different reasons: row 3 is "C:\temp", which has no body, and row 4 lies
    // behind the end of the list.
    EXPECT_EQ(app.store.row_memo_no[3], 0);
    EXPECT_EQ(app.store.row_memo_no[4], 0);
    EXPECT_EQ(app.store.row_record[2], 3);
    EXPECT_EQ(app.store.row_record[3], 5);

    // The category still applies, so the one hit is row 1 of the list but position 3 in the table.
    search("A");
    EXPECT_EQ(listed_titles(main()), (Titles{"Report ABC"}));
    EXPECT_EQ(app.store.row_record[1], 3);
}

TEST_F(ListFilterTest, TypedCategoryFiltersAtTheNextSearchOnly) {
    // The reset count shows whether the grid was refilled, which an unchanged number of rows would
    // not.
    const int resets = main().gridResets("Grid1");
    main().type("Combo1", "\b\b" + sj(u8"趣味"));
    EXPECT_EQ(main().gridResets("Grid1"), resets);
    EXPECT_EQ(app.store.listed_count, 6);

    search({});
    EXPECT_EQ(listed_titles(main()), (Titles{sj(u8"表計算"), sj(u8"ＡＢＣ会議")}));

    // The box now reads 趣味帳. No memo has that category, and 趣味 as its beginning is not enough, so
    // the list and its first row entry are cleared.
    main().type("Combo1", sj(u8"帳"));
    search({});
    EXPECT_EQ(app.store.listed_count, 0);
    EXPECT_EQ(main().gridRowCount("Grid1"), 0);
    EXPECT_EQ(app.store.row_memo_no[1], 0);
}

TEST_F(ListFilterTest, EnterInTheKeywordBoxDoesNotSearch) {
    const int resets = main().gridResets("Grid1");
    main().type("Combo2", "ABC\r");
    EXPECT_EQ(main().gridResets("Grid1"), resets);
    EXPECT_EQ(app.store.listed_count, 6);
    EXPECT_EQ(main().text("Combo2"), "ABC");
}

TEST_F(ListFilterTest, FilteringKeepsTheViewerAndTheCaption) {
    main().clickRow("Grid1", 1);
    const QByteArray shown = main().text("Text1");
    ASSERT_EQ(shown, sj(u8"本文にだけある言葉"));
    const QByteArray caption = main().caption();

    main().pick("Combo1", 2);
    EXPECT_EQ(main().text("Text1"), shown);
    // 趣味 is still chosen and its ＡＢＣ会議 is full-width, so this search lists nothing. Body, caption
    // and current row must survive even an empty list.
    search("ABC");
    EXPECT_EQ(main().text("Text1"), shown);
    EXPECT_EQ(main().caption(), caption);
    EXPECT_EQ(main().currentRow("Grid1"), 1);
}

} // namespace
