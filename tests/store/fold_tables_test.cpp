/*
 * Checks how the lists of a conflict copy are folded into those of the book: the memo index, the
 * categories and the search keywords. Everything happens in memory: each table row gives the
 * book's list, the copy's list and the exact result, order included. For the index and the
 * categories the fold also asks callbacks what this run has already seen, which is how a deletion
 * is told from an addition. Without that knowledge the fold only adds or updates and removes
 * nothing.
 */
#include "store/conflict_copies.h"
#include "support/printers.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using store::MemoList;
using store::MemoRecord;
using text::sj;

// The memos of the two machines' indexes: same number and title, changed on both.
const MemoRecord kShopping{"2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/01 10:00:00", ""};
// Agrees with kShopping in number, category and title, but has a later stamp and another last
// field. Where it wins, the whole record must be taken over, not the stamp alone.
const MemoRecord kShoppingLater{"2026/12/01",        sj(u8"仕事"), sj(u8"買い物"), 1,
                                "26/12/21 09:00:00", "SECRET"};
const MemoRecord kFilm{"2026/12/03", sj(u8"趣味"), sj(u8"映画"), 3, "26/12/03 10:00:00", ""};
const MemoRecord kFirstRun{
    "2026/11/30", sj(u8"作者より"), sj(u8"【綴り丸】ご利用のお礼"), 2, "", ""};
const MemoRecord kFirstRunRead{
    "2026/11/30", sj(u8"作者より"), sj(u8"【綴り丸】ご利用のお礼"), 2, "26/12/02 08:00:00", ""};
// Memo 3 on the other machine: another memo that took the same number.
const MemoRecord kOther3{"2026/12/20", sj(u8"趣味"), sj(u8"読書"), 3, "26/12/20 10:00:00", ""};
// kOther3 after it was given a number of its own, 7 in place of 3; all else is equal.
const MemoRecord kOther3Parted{
    "2026/12/20", sj(u8"趣味"), sj(u8"読書"), 7, "26/12/20 10:00:00", ""};
// Shares number and title with kFilm and differs in category, which is enough to make it another
// memo.
const MemoRecord kFilmInWork{"2026/12/03", sj(u8"仕事"), sj(u8"映画"), 3, "26/12/20 10:00:00", ""};
const MemoRecord kNew4{"2026/12/21", sj(u8"仕事"), sj(u8"会議"), 4, "26/12/21 10:15:00", ""};
// In Shift_JIS the second byte of 表 and of ソ is 0x5C, the backslash, so this title shows up code
// that treats the bytes as ASCII.
const MemoRecord kNew5{"2026/12/21", sj(u8"趣味"), sj(u8"表＼ソ"), 5, "26/12/21 10:16:00", ""};
// Number 0 marks a memo without a body file. With no number to go by, it is matched by its whole
// content.
const MemoRecord kNote{"2026/12/05", sj(u8"仕事"), sj(u8"電話"), 0, "26/12/05 10:00:00", ""};
const MemoRecord kNoteWithBody{
    "2026/12/05", sj(u8"仕事"), sj(u8"電話"), 8, "26/12/05 10:00:00", ""};
const MemoRecord kNoteChanged{"2026/12/05", sj(u8"仕事"), sj(u8"電話"), 0, "26/12/06 10:00:00", ""};

// A run that has seen none of the copy's memos, and every body file there.
const store::FoldBase kNothingSeen{
    [](const MemoRecord&) { return false; }, [](int) { return false; }, {}};

// Memos pair up when number, category and title agree, and the later stamp then wins in the book's
// place. What the copy has beyond that goes to the end in the copy's order. Nothing has been seen
// here, so a memo missing on one side is never taken as deleted.
TEST(FoldIndex, AddsWhatTheBookLacksAndKeepsTheNewerOfAMemoChangedTwice) {
    struct Case {
        const char* what;
        MemoList book;
        MemoList copy;
        MemoList folded;
    };
    // Pairs are counted, not just looked up: with one kNote in the book and three in the copy, the
    // first pairs and two are added. A record that differs only in its number is held already if
    // both have one (3 against 7), but 0 against 8 makes two memos, so kNote is added next to
    // kNoteWithBody.
    const std::vector<Case> cases{
        {"equal", {kShopping, kFilm}, {kShopping, kFilm}, {kShopping, kFilm}},
        {"empty copy", {kShopping}, {}, {kShopping}},
        {"empty book", {}, {kShopping, kFilm}, {kShopping, kFilm}},
        {"deleted on the other machine: stays", {kShopping, kFilm}, {kFilm}, {kShopping, kFilm}},
        {"the copy's change is newer: in the book's place",
         {kShopping, kFilm},
         {kFilm, kShoppingLater},
         {kShoppingLater, kFilm}},
        {"the book's change is newer",
         {kShoppingLater, kFilm},
         {kShopping},
         {kShoppingLater, kFilm}},
        {"no stamp is oldest", {kFirstRun}, {kFirstRunRead}, {kFirstRunRead}},
        {"no stamp in the copy", {kFirstRunRead}, {kFirstRun}, {kFirstRunRead}},
        {"another memo took the number: a second memo 3",
         {kShopping, kFilm},
         {kOther3},
         {kShopping, kFilm, kOther3}},
        {"another category is another memo", {kFilm}, {kFilmInWork}, {kFilm, kFilmInWork}},
        {"new memos at the end in the copy's order",
         {kShopping},
         {kNew5, kShopping, kNew4},
         {kShopping, kNew5, kNew4}},
        {"a numberless memo held by both",
         {kNote, kShopping},
         {kShopping, kNote},
         {kNote, kShopping}},
        {"a numberless memo changed is another memo",
         {kNote},
         {kNoteChanged},
         {kNote, kNoteChanged}},
        {"numberless duplicates match by occurrence",
         {kNote, kShopping},
         {kNote, kNote, kNote},
         {kNote, kShopping, kNote, kNote}},
        {"as many duplicates on both sides", {kNote, kNote}, {kNote, kNote}, {kNote, kNote}},
        {"a numbered memo twice in the copy", {kFilm}, {kFilm, kFilm}, {kFilm, kFilm}},
        {"parted from the number it shared: held",
         {kFilm, kOther3Parted},
         {kOther3},
         {kFilm, kOther3Parted}},
        {"given a number when its body was added: another memo",
         {kNoteWithBody},
         {kNote},
         {kNoteWithBody, kNote}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::fold_index(c.book, c.copy, kNothingSeen), c.folded) << c.what;
}

// A copy may be folded again without harm only if each memo added the first time is recognised the
// second time. That covers kOther3, which shares number 3 with kFilm, and the second kNote, which
// must pair with the one appended before.
TEST(FoldIndex, FoldingTheSameCopyTwiceChangesNothingMore) {
    const MemoList book{kShopping, kFilm, kNote};
    const MemoList copy{kShoppingLater, kOther3, kNote, kNew4, kNote};
    const MemoList once = store::fold_index(book, copy, kNothingSeen);
    // kShoppingLater replaces kShopping in place, the first kNote of the copy pairs with the
    // book's, and kOther3, kNew4 and the second kNote are appended in that order.
    EXPECT_EQ(once, (MemoList{kShoppingLater, kFilm, kNote, kOther3, kNew4, kNote}));
    EXPECT_EQ(store::fold_index(once, copy, kNothingSeen), once);
}

// What the run has seen serves as the common base of a three-way merge. A record of the copy that
// was seen but is no longer in the book was deleted or replaced here and stays out; one that was
// not seen is news from the other side and comes in.
TEST(FoldIndex, ACopyIsMergedAgainstWhatThisRunSawSoADeletionStaysDeleted) {
    const MemoRecord kFilmRenamed{
        "2026/12/03", sj(u8"趣味"), sj(u8"映画の感想"), 3, "26/12/22 10:00:00", ""};
    const MemoRecord kFilmChanged{"2026/12/03",        sj(u8"趣味"), sj(u8"映画"), 3,
                                  "26/12/22 10:00:00", "SECRET"};
    struct Case {
        const char* what;
        MemoList book;
        MemoList copy;
        // What this run read or wrote, and the bodies gone from the memo folder.
        MemoList seen;
        // Numbers whose body file is missing. A seen memo that the copy lacks is dropped from the
        // book only if its number is among these.
        std::vector<int> bodies_gone;
        MemoList folded;
    };
    // Seen means the exact record, stamp included. With kFilm seen and gone from the book, a copy
    // holding kFilm adds nothing, but kFilmChanged with its later stamp was never seen and comes
    // back. In the row retitled here, the copy's kFilm is seen and skipped, while kFilmRenamed
    // stays although the copy lacks it, since body 3 is still there.
    const std::vector<Case> cases{
        {"deleted here, unchanged there: stays deleted",
         {kShopping},
         {kShopping, kFilm},
         {kShopping, kFilm},
         {3},
         {kShopping}},
        {"deleted here, changed there: comes back changed",
         {kShopping},
         {kShopping, kFilmChanged},
         {kShopping, kFilm},
         {},
         {kShopping, kFilmChanged}},
        {"deleted here, retitled there: comes back retitled",
         {kShopping},
         {kShopping, kFilmRenamed},
         {kShopping, kFilm},
         {},
         {kShopping, kFilmRenamed}},
        {"added there", {kShopping}, {kShopping, kNew4}, {kShopping}, {}, {kShopping, kNew4}},
        {"both added under one number: both stay, to be parted",
         {kShopping, kFilm},
         {kShopping, kOther3},
         {kShopping, kFilm},
         {},
         {kShopping, kFilm, kOther3}},
        {"changed here, unchanged there: this side's change",
         {kShoppingLater, kFilm},
         {kShopping, kFilm},
         {kShopping, kShoppingLater, kFilm},
         {},
         {kShoppingLater, kFilm}},
        {"changed there, unchanged here: that side's change",
         {kShopping, kFilm},
         {kShopping, kFilmChanged},
         {kShopping, kFilm},
         {},
         {kShopping, kFilmChanged}},
        {"retitled here: the old title there is this side's old version",
         {kShopping, kFilmRenamed},
         {kShopping, kFilm},
         {kShopping, kFilm, kFilmRenamed},
         {},
         {kShopping, kFilmRenamed}},
        {"deleted there, its body gone: deleted here too",
         {kShopping, kFilm},
         {kShopping},
         {kShopping, kFilm},
         {3},
         {kShopping}},
        {"missing there with its body here: kept, as this side may have added it",
         {kShopping, kFilm},
         {kShopping},
         {kShopping, kFilm},
         {},
         {kShopping, kFilm}},
        {"a numberless memo deleted here stays deleted",
         {kShopping},
         {kNote, kShopping},
         {kNote, kShopping},
         {},
         {kShopping}},
        {"nothing seen at all: the records both hold are the base",
         {kShopping, kFilm},
         {kShopping, kNew4},
         {},
         {},
         {kShopping, kFilm, kNew4}},
    };
    for (const Case& c : cases) {
        // The callbacks hold the row by reference, so this base must not outlive the loop's round.
        // The last callback is left empty, although the row with the film missing there and its
        // body here reaches the case it reports; fold_index has to cope with that.
        const store::FoldBase known{[&](const MemoRecord& memo) {
                                        return std::find(c.seen.begin(), c.seen.end(), memo) !=
                                               c.seen.end();
                                    },
                                    [&](int memo_no) {
                                        return std::find(c.bodies_gone.begin(), c.bodies_gone.end(),
                                                         memo_no) != c.bodies_gone.end();
                                    },
                                    {}};
        EXPECT_EQ(store::fold_index(c.book, c.copy, known), c.folded) << c.what;
    }
}

// The engine may remove the body after it brought the copy: such a memo is named for a look
// once the folder stands still.
TEST(FoldIndex, AMemoTheCopyLacksWithItsBodyStillHereIsKeptAndTold) {
    // Collects the memos that fold_index reports through the third callback.
    MemoList told;
    // Everything counts as seen and no body as gone, so a memo the copy lacks looks deleted there
    // except for its body.
    const store::FoldBase known{[](const MemoRecord&) { return true; }, [](int) { return false; },
                                [&](const MemoRecord& memo) { told.push_back(memo); }};
    EXPECT_EQ(store::fold_index({kShopping, kFilm, kNote}, {kShopping}, known),
              (MemoList{kShopping, kFilm, kNote}));
    // kShopping is in the copy and kNote has no number, hence no body to wait for. Only kFilm is
    // left in doubt, and it is kept and reported.
    EXPECT_EQ(told, (MemoList{kFilm}));
}

// The copy holds two categories that the book lacks. hobby was seen before, so its absence means
// it was removed here; shop was not seen, so it is new and is added at the end.
TEST(FoldBunrui, ACategoryRemovedHereThatTheCopyHoldsAsSeenStaysRemoved) {
    const QByteArray all = sj(u8"全部");
    const QByteArray work = sj(u8"仕事");
    const QByteArray hobby = sj(u8"趣味");
    const QByteArray shop = sj(u8"買物＼");
    const auto seen = [&](const QByteArray& category) { return category != shop; };
    EXPECT_EQ(store::fold_bunrui({all, work}, {all, work, hobby, shop}, seen),
              (store::CategoryList{all, work, shop}));
}

// The copy never reorders or shortens the book's list; it only adds to the end. The exception is
// the entry for all categories, which takes the first place even if only the copy has it: {work}
// with {all, hobby} gives {all, work, hobby}.
TEST(FoldBunrui, AddsTheCopysCategoriesAtTheEndWithAllCategoriesFirstAndSingle) {
    const QByteArray all = sj(u8"全部");
    const QByteArray work = sj(u8"仕事");
    const QByteArray hobby = sj(u8"趣味");
    const QByteArray shop = sj(u8"買物＼");
    struct Case {
        const char* what;
        store::CategoryList book;
        store::CategoryList copy;
        store::CategoryList folded;
    };
    const std::vector<Case> cases{
        {"equal", {all, work, hobby}, {all, work, hobby}, {all, work, hobby}},
        {"the book's order stays", {all, hobby, work}, {all, work, hobby}, {all, hobby, work}},
        {"new ones at the end in the copy's order",
         {all, work},
         {all, shop, work, hobby},
         {all, work, shop, hobby}},
        {"removed on the other machine: stays",
         {all, work, hobby},
         {all, hobby},
         {all, work, hobby}},
        {"one the copy holds twice comes once", {all}, {all, work, work}, {all, work}},
        {"a book without its first entry", {work}, {all, hobby}, {all, work, hobby}},
        {"an empty copy", {all, work}, {}, {all, work}},
    };
    // With nothing seen, no category can pass for one removed here, so each one the book lacks is
    // added.
    for (const Case& c : cases)
        EXPECT_EQ(store::fold_bunrui(c.book, c.copy, [](const QByteArray&) { return false; }),
                  c.folded)
            << c.what;
}

// Fills a list from the front and leaves the other slots as constructed. std::copy doesn't check
// the room, so at most KENSAKU_COUNT entries may be given.
store::KeywordList keywords(std::initializer_list<QByteArray> entries) {
    store::KeywordList list;
    std::copy(entries.begin(), entries.end(), list.begin());
    return list;
}

// The book's keywords keep their order and their duplicates; from the copy come only those not yet
// in the list, each once. So {a, a, b} with {b, c, c} gives {a, a, b, c}. The list has a fixed
// length, so when room runs out it is the copy's last keywords that are lost.
TEST(FoldKensaku, TheBooksKeywordsFirstThenTheCopysItLacksCutToTwenty) {
    const QByteArray meeting = sj(u8"会議");
    const QByteArray table = sj(u8"表");
    struct Case {
        const char* what;
        store::KeywordList book;
        store::KeywordList copy;
        store::KeywordList folded;
    };
    store::KeywordList many;
    store::KeywordList others;
    store::KeywordList cut;
    // The book fills 15 of the 20 slots with k0 to k14, and the copy offers 20 keywords of its
    // own. The result takes o0 to o4 into slots 15 to 19, the first being others[15 - 15], and
    // drops o5 to o19.
    for (int i = 0; i < store::KENSAKU_COUNT; ++i) {
        many[i] = i < 15 ? "k" + QByteArray::number(i) : QByteArray();
        others[i] = "o" + QByteArray::number(i);
        cut[i] = i < 15 ? many[i] : others[i - 15];
    }
    const std::vector<Case> cases{
        {"both empty", {}, {}, {}},
        {"the copy's after the book's", keywords({meeting, "", "b"}),
         keywords({"c", meeting, "", table}), keywords({meeting, "b", "c", table})},
        {"a keyword typed twice stays twice", keywords({"a", "a", "b"}), keywords({"b", "c", "c"}),
         keywords({"a", "a", "b", "c"})},
        {"an empty book", {}, keywords({"", table}), keywords({table})},
        {"cut to twenty", many, others, cut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::fold_kensaku(c.book, c.copy), c.folded) << c.what;
}

} // namespace
