/*
 * Checks the three-way merges that join the lists found on disk with those held by this run, both
 * grown from a common base. Memos, categories and keywords are tested by tables of base, disk and
 * ours with the expected result, order included; the settings rows share one base. Small helpers
 * build the entries, so a row shows just what differs. The rows fix these rules: a side equal to
 * the base yields to the other, and a clash is settled by the stamp for memos but in favour of
 * this run for settings.
 */
#include "store/store_merge.h"
#include "support/printers.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <ostream>

namespace store {
// Internal linkage: other tests of this binary may print records their own way.
[[maybe_unused]] static void PrintTo(const MemoRecord& memo, std::ostream* os) {
    *os << "{" << memo.memo_no << " " << testing::PrintToString(memo.title) << " "
        << memo.kousin.toStdString() << "}";
}
} // namespace store

namespace {

using store::CategoryList;
using store::KeywordList;
using store::MemoList;
using store::MemoRecord;
using text::sj;

// Memos built here differ only in number, title and stamp, so nothing else can sway a row. The
// default stamp is older than the ones that stand for later work, such as "26/02/01 08:00:00".
MemoRecord memo(int no, const char8_t* title, const char* kousin = "26/01/05 10:00:00") {
    return {"2026/01/05", sj(u8"仕事"), sj(title), no, kousin, ""};
}

// Takes the memo by value: the original stays usable as the base record while the copy becomes its
// changed version. Number, date and category stay equal, so for a numbered memo the merge has to
// see an edit and not a new memo.
MemoRecord edited(MemoRecord memo, const char8_t* title, const char* kousin) {
    memo.title = sj(title);
    memo.kousin = kousin;
    return memo;
}

// In the rows a, b and c are the common past, x is the disk's addition and y this run's. When only
// this run reordered, its order holds; once the disk reordered, the disk's order holds.
TEST(StoreMerge, IndexKeepsEverySidesWork) {
    const MemoRecord a = memo(1, u8"会議の議事録");
    const MemoRecord b = memo(2, u8"買い物");
    const MemoRecord c = memo(3, u8"電話番号");
    const MemoRecord x = memo(4, u8"外で書いた", "26/02/02 09:00:00");
    const MemoRecord y = memo(5, u8"ここで書いた", "26/02/03 09:00:00");
    // The stamp decides when both sides changed memo 2: the disk's 08:00:00 loses to 09:00:00 here
    // but beats 23:59:59 of the day before. With 09:00:00 on both sides this run's text wins.
    const MemoRecord b_disk = edited(b, u8"買い物（外）", "26/02/01 08:00:00");
    const MemoRecord b_ours = edited(b, u8"買い物（ここ）", "26/02/01 09:00:00");
    const MemoRecord b_ours_older = edited(b, u8"買い物（ここ）", "26/01/31 23:59:59");
    const MemoRecord b_disk_same_second = edited(b, u8"買い物（外）", "26/02/01 09:00:00");
    const MemoRecord c_ours = edited(c, u8"電話番号（ここ）", "26/02/04 09:00:00");
    // Shares number 4 with x but is an unrelated memo, as the base has no number 4. Both must
    // survive, the disk's first; the newer stamp here must not make it replace x.
    const MemoRecord x_ours = memo(4, u8"ここでも４番", "26/02/02 10:00:00");
    // Numberless memos are known only by all their fields; a changed one is another memo.
    const MemoRecord n = memo(0, u8"本文なし", "");
    // With number 0 the edit cannot be traced back to n, so it counts as n removed and a new memo
    // added. That is why {n_edited, a} against {n, a, x} ends as {a, x, n_edited}, with the edit
    // at the end and not in the old place.
    const MemoRecord n_edited = edited(n, u8"本文なし（直した）", "26/02/05 09:00:00");
    // A damaged index with body number 2 twice.
    const MemoRecord b2 = memo(2, u8"二つ目の２番");
    // Equal numbers are paired by their position among themselves, the first 2 with the first 2
    // and the second with the second. So this run's edit of b and the disk's edit of b2 both
    // arrive, each in its own record.
    const MemoRecord b2_disk = edited(b2, u8"二つ目の２番（外）", "26/02/01 08:00:00");

    // base is what both sides started from, disk what the file holds by now and ours what this run
    // holds.
    struct Case {
        const char* name;
        MemoList base, disk, ours, expected;
    };
    // A change outweighs a removal, whichever side made it. A disk addition follows the entry it
    // follows on disk: x from {a, b, x, c} put into {c, b, a} gives {c, b, x, a}, and with nothing
    // before it x goes first. This run's own addition goes to the end as soon as the disk changed
    // too, even if it stood first here, as y does in {y, c_ours, a, b}.
    const Case cases[] = {
        {"added outside, ours after it", {a, b}, {a, b, x}, {a, b, y}, {a, b, x, y}},
        {"removed outside", {a, b, c}, {a, c}, {a, b, c, y}, {a, c, y}},
        {"removed here", {a, b, c}, {a, b, c, x}, {a, c}, {a, c, x}},
        {"changed outside", {a, b, c}, {a, b_disk, c}, {a, b, c, y}, {a, b_disk, c, y}},
        {"changed here, in the disk's order",
         {a, b, c},
         {c, b, a, x},
         {a, b_ours, c},
         {c, b_ours, a, x}},
        {"both changed, this run's newer", {a, b}, {a, b_disk}, {a, b_ours}, {a, b_ours}},
        {"both changed, the disk's newer", {a, b}, {a, b_disk}, {a, b_ours_older}, {a, b_disk}},
        {"both changed in one second", {b}, {b_disk_same_second}, {b_ours}, {b_ours}},
        {"an empty stamp is the oldest",
         {b},
         {edited(b, u8"外", "00/01/01 00:00:00")},
         {edited(b, u8"ここ", "")},
         {edited(b, u8"外", "00/01/01 00:00:00")}},
        {"removed outside, changed here",
         {a, b, c},
         {a, c, x},
         {a, b_ours, c, y},
         {a, c, x, b_ours, y}},
        {"removed here, changed outside", {a, b, c}, {a, b_disk, c}, {a, c, y}, {a, b_disk, c, y}},
        {"both added under one number", {a}, {a, x}, {a, x_ours}, {a, x, x_ours}},
        {"both added the same memo", {a}, {a, x}, {a, x, y}, {a, x, y}},
        {"one number twice, by occurrence",
         {a, b, b2},
         {a, b, b2_disk},
         {a, b_ours, b2},
         {a, b_ours, b2_disk}},
        {"one numberless memo twice, by occurrence", {n, n, a}, {n, n, a, x}, {n, a}, {n, a, x}},
        {"numberless memo changed here", {n, a}, {n, a, x}, {n_edited, a}, {a, x, n_edited}},
        {"numberless memo changed outside", {n, a}, {n_edited, a}, {n, a, y}, {n_edited, a, y}},
        {"reordered here, the disk's addition after its neighbour",
         {a, b, c},
         {a, b, x, c},
         {c, b, a},
         {c, b, x, a}},
        {"reordered here, the disk's leading addition first",
         {a, b, c},
         {x, a, b, c},
         {y, c_ours, a, b},
         {x, c_ours, a, b, y}},
        {"reordered on both sides, the disk's order",
         {a, b, c},
         {b, a, c},
         {c, a, b, y},
         {b, a, c, y}},
        {"disk unchanged: this run's list", {a, b, c}, {a, b, c}, {y, c_ours, a}, {y, c_ours, a}},
        {"this run unchanged: the disk's list",
         {a, b, c},
         {x, c, b_disk},
         {a, b, c},
         {x, c, b_disk}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::merge_index(c.base, c.disk, c.ours), c.expected) << c.name;
}

// The same rules on a long list, where this run reordered and removed while the disk edited and
// added.
TEST(StoreMerge, IndexOfAThousandMemosTakesBothSides) {
    MemoList base;
    for (int no = 1; no <= 998; ++no)
        base.push_back(memo(no, u8"メモ"));
    MemoList disk = base;
    disk[500].title = sj(u8"外で直した");
    disk.push_back(memo(999, u8"外で書いた"));
    // Reversed and then freed of its first entry, memo 998, the list holds memo 997 - i in slot i.
    MemoList ours(base.rbegin(), base.rend());
    ours.erase(ours.begin());
    MemoList expected = ours;
    // disk[500] is memo 501, found here in slot 997 - 501 = 496. Both sides carry the same stamp,
    // so the disk's title is due because it alone differs from the base, not because it is newer.
    expected[496].title = sj(u8"外で直した");
    // On disk 999 follows 998, which this run removed, so the neighbour it would be placed after
    // is gone; it is expected at the end.
    expected.push_back(memo(999, u8"外で書いた"));
    EXPECT_EQ(store::merge_index(base, disk, ours), expected);
}

// Categories are bare names without number or stamp, so there is no edit to settle, only
// additions, removals and order. The entry from all_categories() has to come out once and in
// front, even when the disk holds it twice or not at all.
TEST(StoreMerge, CategoriesKeepAllFirstAndEverySidesWork) {
    const QByteArray all = store::all_categories();
    const QByteArray work = sj(u8"仕事"), home = sj(u8"家庭"), pc = sj(u8"パソコン");
    const QByteArray x = sj(u8"外で足した"), x2 = sj(u8"外でもう一つ"), y = sj(u8"ここで足した");
    struct Case {
        const char* name;
        CategoryList base, disk, ours, expected;
    };
    // Equal names are counted one by one: with work twice in the base and once here, one removal
    // took place, and the result keeps one work besides the disk's x.
    const Case cases[] = {
        {"added on both sides",
         {all, work},
         {all, work, x, x2},
         {all, work, y},
         {all, work, x, x2, y}},
        {"both added the same", {all, work}, {all, work, x}, {all, work, x, y}, {all, work, x, y}},
        {"removed outside",
         {all, work, home, pc},
         {all, work, pc},
         {all, work, home, pc, y},
         {all, work, pc, y}},
        {"removed here",
         {all, work, home, pc},
         {all, work, home, pc, x},
         {all, work, pc},
         {all, work, pc, x}},
        {"reordered here, the disk's addition after its neighbour",
         {all, work, home, pc},
         {all, work, home, x, pc},
         {all, pc, home, work, y},
         {all, pc, home, x, work, y}},
        {"reordered outside",
         {all, work, home},
         {all, home, work},
         {all, work, home, y},
         {all, home, work, y}},
        {"reordered on both sides, the disk's order",
         {all, work, home, pc},
         {all, pc, work, home},
         {all, home, work, pc, y},
         {all, pc, work, home, y}},
        {"one category twice, by occurrence",
         {all, work, work},
         {all, work, work, x},
         {all, work},
         {all, work, x}},
        {"全部 doubled or missing on disk",
         {all, work},
         {all, work, all, x},
         {all, work, y},
         {all, work, x, y}},
        {"全部 missing on disk", {all, work}, {work, x}, {all, work, y}, {all, work, x, y}},
        {"disk unchanged: this run's list",
         {all, work, home},
         {all, work, home},
         {all, home, y, work},
         {all, home, y, work}},
        {"this run unchanged: the disk's list",
         {all, work, home},
         {all, x, home, work},
         {all, work, home},
         {all, x, home, work}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::merge_bunrui(c.base, c.disk, c.ours), c.expected) << c.name;
}

// Fills the list from its first slot and leaves the rest empty. The copy does not check the
// length, so there must be no more entries than the list has slots.
KeywordList keywords(std::initializer_list<QByteArray> entries) {
    KeywordList list;
    std::copy(entries.begin(), entries.end(), list.begin());
    return list;
}

// Both ends are included and the first number goes to slot 0, so ("d", 1, 8) puts d1 to d8 into
// slots 0 to 7. The range must not be longer than the list.
KeywordList numbered(const char* prefix, int from, int to) {
    KeywordList list;
    for (int i = from; i <= to; ++i)
        list[i - from] = prefix + QByteArray::number(i);
    return list;
}

// Closes the gaps: empty slots of each part are dropped before the next part follows. What exceeds
// the list is cut from the end, so the order of the parts decides what survives.
KeywordList joined(std::initializer_list<KeywordList> parts) {
    std::vector<QByteArray> all;
    for (const KeywordList& part : parts)
        for (const QByteArray& keyword : part)
            if (!keyword.isEmpty())
                all.push_back(keyword);
    KeywordList list;
    std::copy_n(all.begin(), std::min(all.size(), list.size()), list.begin());
    return list;
}

// The newest keyword stands first, so the merge puts this run's list in front and appends what
// only the disk has.
TEST(StoreMerge, KeywordsThisRunsFirstThenTheDisksCutToTwenty) {
    const QByteArray kaigi = sj(u8"会議"), denwa = sj(u8"電話"), kai = sj(u8"買い物");
    const QByteArray soto = sj(u8"外で探した"), koko = sj(u8"ここで探した");
    struct Case {
        const char* name;
        KeywordList base, disk, ours, expected;
    };
    // Empty slots inside a list stay where they are when one side is unchanged, since the other
    // list is then taken as it is. In the last row 5 o and 10 b leave 20 - 15 = 5 slots, so d1 to
    // d5 are kept and d6 to d8 fall off.
    const Case cases[] = {
        {"searched on both sides", keywords({kaigi, denwa}), keywords({soto, kaigi, denwa}),
         keywords({koko, kaigi, denwa}), keywords({koko, kaigi, denwa, soto})},
        {"nothing searched here", keywords({kaigi, "", denwa}), keywords({soto, kaigi, "", denwa}),
         keywords({kaigi, "", denwa}), keywords({soto, kaigi, "", denwa})},
        {"nothing searched outside", keywords({kaigi, "", denwa}), keywords({kaigi, "", denwa}),
         keywords({koko, kaigi, "", denwa}), keywords({koko, kaigi, "", denwa})},
        {"a keyword typed twice outside, one for one", keywords({kai}), keywords({kai, kai}),
         keywords({koko, kai}), keywords({koko, kai, kai})},
        {"cut to twenty", numbered("b", 1, 10), joined({numbered("d", 1, 8), numbered("b", 1, 10)}),
         joined({numbered("o", 1, 5), numbered("b", 1, 10)}),
         joined({numbered("o", 1, 5), numbered("b", 1, 10), numbered("d", 1, 5)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::merge_kensaku(c.base, c.disk, c.ours), c.expected) << c.name;
}

// Settings are merged field by field: the counter takes the larger value, and a line takes the
// side that differs from the base, or this run's if both do.
TEST(StoreMerge, SettingsTakeTheLargerCounterAndWhatEachSideChanged) {
    store::SettingsLines base;
    base.reserved_lines = {"reserved1", "reserved2"};
    base.last_memo_no = 41;
    base.settings = {"$argon2id$old", "",       "spare2", "spare3", "spare4",
                     "spare5",        "spare6", "spare7", "spare8", "spare9"};
    // Copies the base and sets just the counter and the password in entry 0, so in rows built from
    // it the other lines are unchanged on both sides.
    const auto with = [&](int counter, const QByteArray& password) {
        store::SettingsLines lines = base;
        lines.last_memo_no = counter;
        lines.settings[0] = password;
        return lines;
    };
    // The two sides change different reserved lines, so a merge that took reserved_lines as one
    // block would lose one of them.
    store::SettingsLines reserved_outside = with(41, "$argon2id$old");
    reserved_outside.reserved_lines[1] = "outside";
    store::SettingsLines entry_here = with(43, "$argon2id$old");
    entry_here.settings[5] = sj(u8"ここ");
    entry_here.reserved_lines[0] = "here";
    // Starts from this run's lines, so it already has the counter 43, the larger of 41 and 43, and
    // needs only the disk's reserved line.
    store::SettingsLines both = entry_here;
    both.reserved_lines[1] = "outside";

    struct Case {
        const char* name;
        store::SettingsLines disk, ours, expected;
    };
    // An erased password is a change like any other: the empty entry differs from the base and so
    // beats the one set outside.
    const Case cases[] = {
        {"password set outside, counter up here", with(41, "$argon2id$new"),
         with(44, "$argon2id$old"), with(44, "$argon2id$new")},
        {"password changed here, counter up outside", with(45, "$argon2id$old"),
         with(42, "$argon2id$mine"), with(45, "$argon2id$mine")},
        {"password erased here, set outside", with(41, "$argon2id$new"), with(41, ""),
         with(41, "")},
        {"password changed on both sides", with(41, "$argon2id$new"), with(41, "$argon2id$mine"),
         with(41, "$argon2id$mine")},
        {"a reserved line outside, a reserved line and an entry here", reserved_outside, entry_here,
         both},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::merge_settings(base, c.disk, c.ours), c.expected) << c.name;
}

} // namespace
