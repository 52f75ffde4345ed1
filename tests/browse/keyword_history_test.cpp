/*
 * Seeds a store folder with a twenty-line history, starts the program on it, searches through the
 * main window and compares what the history has become. Two outcomes run through the cases: text
 * that counts as typed goes in as a new entry 0 and pushes the last entry out, while a picked
 * entry moves to the top and nothing is lost. After a search the box stands on entry 0 as if
 * picked, so the order of typing, picking and searching decides the result. The first test reads
 * kensaku.dat after the exit, the second looks at the box and the store while the program still
 * runs.
 */
#include "browse_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using browse_test::Memo;
using text::sj;
using History = std::vector<QByteArray>;

// k0 to k19, entries 10 and 12 left blank as a history not yet full has them.
History stored_history() {
    History history;
    for (int i = 0; i < 20; ++i)
        history.push_back(i == 10 || i == 12 ? QByteArray() : "k" + QByteArray::number(i));
    return history;
}

// A blank entry still gives a bare line end, so a history of twenty entries is twenty lines
// whatever it holds.
QByteArray lines_of(const History& history) {
    QByteArray bytes;
    for (const QByteArray& line : history)
        bytes += line + "\r\n";
    return bytes;
}

// The entries of stored_history() from first to last, both included.
History entries(int first, int last) {
    // Both iterators must come from one vector, hence the local copy. The end is exclusive, so
    // last needs the + 1: entries(0, 18) gives nineteen entries, which with one new entry in front
    // make twenty again.
    const History all = stored_history();
    return History(all.begin() + first, all.begin() + last + 1);
}

History concat(std::initializer_list<History> parts) {
    History joined;
    for (const History& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(KeywordHistory, SearchesRecordTheirKeywordsAsTheExitSavesThem) {
    struct Case {
        std::string name;
        std::function<void(fake::FakeWindow&)> act;
        History saved;
    };
    const std::vector<Case> cases = {
        {"typed keyword already at entry 5 is inserted again",
         [](fake::FakeWindow& w) {
             // Typed text is not matched against the history: k5 goes in at the top, the old k5
             // stays further down and k19 drops out.
             w.type("Combo2", "k5");
             w.click("Command1");
         },
         concat({{"k5"}, entries(0, 18)})},
        {"picked entry 3 moves to the top",
         [](fake::FakeWindow& w) {
             // Only the picked entry changes its place: k3, then k0 to k2, then k4 to k19, still
             // twenty with k19 kept.
             w.pick("Combo2", 3);
             w.click("Command1");
         },
         concat({{"k3"}, entries(0, 2), entries(4, 19)})},
        {"searching twice records once",
         [](fake::FakeWindow& w) {
             w.type("Combo2", "new");
             w.click("Command1");
             // The second search rewrites entry 0 with the same text; a second insertion would
             // have pushed k18 out as well.
             w.click("Command1");
         },
         concat({{"new"}, entries(0, 18)})},
        {"empty keyword typed is inserted",
         [](fake::FakeWindow& w) {
             // One character typed and taken back leaves the box empty but typed into, so a blank
             // entry is inserted.
             w.type("Combo2", "x\b");
             w.click("Command1");
         },
         concat({{""}, entries(0, 18)})},
        {"empty entry 12 picked moves to the top",
         [](fake::FakeWindow& w) {
             // Entry 10 is blank too. The expected list still has it in its place, so the move
             // must go by the picked position and not by the first entry with equal text.
             w.pick("Combo2", 12);
             w.click("Command1");
         },
         concat({{""}, entries(0, 11), entries(13, 19)})},
        {"category change empties the box, the next search replaces entry 0",
         [](fake::FakeWindow& w) {
             w.type("Combo2", "new");
             w.click("Command1");
             // The first search has made "new" entry 0. Picking a category empties the box without
             // counting as typing, so the next search overwrites "new" with a blank and k18 stays
             // last.
             w.pick("Combo1", 1);
             w.click("Command1");
         },
         concat({{""}, entries(0, 18)})},
        {"search right after start-up replaces only entry 0",
         [](fake::FakeWindow& w) { w.click("Command1"); }, concat({{""}, entries(1, 19)})},
        {"Enter after a pick counts as typing",
         [](fake::FakeWindow& w) {
             w.pick("Combo2", 3);
             // Enter turns the picked k3 into typed text: it is inserted above the history and the
             // k3 further down remains, so it is saved twice.
             w.type("Combo2", "\r");
             w.click("Command1");
         },
         concat({{"k3"}, entries(0, 18)})},
        {"Tab after a pick leaves the pick",
         [](fake::FakeWindow& w) {
             w.pick("Combo2", 3);
             w.type("Combo2", "\t");
             w.click("Command1");
         },
         concat({{"k3"}, entries(0, 2), entries(4, 19)})},
        {"text put in without a key (the menu's paste, a screen reader) after a pick is inserted",
         [](fake::FakeWindow& w) {
             w.pick("Combo2", 3);
             w.setText("Combo2", "pasted");
             w.click("Command1");
         },
         concat({{"pasted"}, entries(0, 18)})},
        {"text put in without a key after a search is inserted",
         [](fake::FakeWindow& w) {
             w.pick("Combo2", 3);
             w.click("Command1");
             // The history is k3, k0 to k2, k4 to k19 by now. The new text differs from entry 0
             // and came without a pick, so it is inserted and k19 drops out.
             w.setText("Combo2", "pasted");
             w.click("Command1");
         },
         concat({{"pasted"}, {"k3"}, entries(0, 2), entries(4, 18)})},
        {"text put in without a key right after start-up is inserted",
         [](fake::FakeWindow& w) {
             w.setText("Combo2", "pasted");
             w.click("Command1");
         },
         concat({{"pasted"}, entries(0, 18)})},
        {"picking another entry after typing moves that entry",
         [](fake::FakeWindow& w) {
             w.type("Combo2", "typed");
             // The later pick wins: "typed" leaves no trace, and k19 goes from last to first.
             w.pick("Combo2", 19);
             w.click("Command1");
         },
         concat({{"k19"}, entries(0, 18)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and program, so no history carries over from the case
        // before.
        fake::StoreDir dir;
        browse_test::write_store(dir, {{sj(u8"仕事"), "title"}}, {sj(u8"仕事")});
        dir.write("kensaku.dat", lines_of(stored_history()));
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        c.act(app.main());
        // The exit has to come before the file is read, since the comparison is with the history
        // as saved on leaving.
        app.main().click("Command6");
        ASSERT_TRUE(app.platform.ended());
        EXPECT_EQ(dir.read("kensaku.dat"), lines_of(c.saved));
    }
}

TEST(KeywordHistory, KeywordBoxOffersTheNewHistoryWithTheSearchedKeyword) {
    fake::StoreDir dir;
    browse_test::write_store(dir, {{sj(u8"仕事"), "title"}}, {sj(u8"仕事")});
    dir.write("kensaku.dat", lines_of(stored_history()));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.main().pick("Combo2", 7);
    app.main().click("Command1");

    // One entry, seven and twelve: the move keeps the count at twenty.
    const History expected = concat({{"k7"}, entries(0, 6), entries(8, 19)});
    ASSERT_EQ(app.main().itemCount("Combo2"), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(app.main().itemText("Combo2", i), expected[i]) << i;
    // The box has been refilled with the reordered history, yet its field must still show the
    // keyword searched for.
    EXPECT_EQ(app.main().text("Combo2"), "k7");
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), app.store.keyword_history.begin()));
}

} // namespace
