/*
 * Checks how the name a sync engine gives a conflict copy leads back to the file it was copied
 * from, first on bare names, then in a real folder. The name tests call conflict_copy_original and
 * body_memo_no on tables of names. The folder tests write files into a fake::StoreDir, set
 * base_dir, let find_store_names look up the names in use, and only then search with
 * find_conflict_copies. found() turns the result into plain pairs that can be compared whole,
 * order included.
 */
#include "store/conflict_copies.h"
#include "store/conflict_names.h"
#include "store/store_names.h"
#include "support/printers.h"
#include "support/store_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A result of nullopt means the name is no conflict copy. The mark must match exactly: eight ASCII
// digits for the date and seven characters at the end, so "2026122" and "ABCDEF" fail by one
// character each, and "SYNC-CONFLICT" fails by its case. A number such as " (12)" is dropped only
// behind a conflict mark; "kotav (1).dat" alone gives nothing.
TEST(ConflictNames, TheThreeEnginesFormsGiveTheOriginalsName) {
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "kotav.dat"},
        {"kotav (conflicted copy 2026-12-21 101500).dat", "kotav.dat"},
        {"kotav (Taro's conflicted copy 2026-12-21).dat", "kotav.dat"},
        {"kotav (Taro's conflicted copy 2026-12-21) (1).dat", "kotav.dat"},
        {"kotav (Taro's conflicted copy 2026-12-21) (12).dat", "kotav.dat"},
        {"kotav (conflicted copy).ini", "kotav.ini"},
        {"m0000005.sync-conflict-20261221-101500-ABCDEFG.txt", "m0000005.txt"},
        {"m0000005 (conflicted copy 2026-12-21 101500).txt", "m0000005.txt"},
        // A folder from a FAT disk: the engine keeps the stem and extension as they read.
        {"KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT", "KOTAV.DAT"},
        {"BUNRUI (conflicted copy 2026-12-21 101500).DAT", "BUNRUI.DAT"},
        {"M0000005.sync-conflict-20261221-101500-abcdefg.TXT", "M0000005.TXT"},
        // The copy of a file whose own name holds parentheses is no copy of kotav.dat.
        {"kotav (copy) (conflicted copy 2026-12-21).dat", "kotav (copy).dat"},
        {"kotav.dat.bak", std::nullopt},
        {"kotav (copy).dat", std::nullopt},
        {"kotav (1).dat", std::nullopt},
        {"m0000005.txt~", std::nullopt},
        {"kotav.dat", std::nullopt},
        {"kotav.sync-conflict-20261221-101500-ABCDEF.dat", std::nullopt},
        {"kotav.sync-conflict-2026122-101500-ABCDEFG.dat", std::nullopt},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat.tmp", std::nullopt},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG", std::nullopt},
        {QString::fromUtf8("kotav.sync-conflict-２０２６１２２１-101500-ABCDEFG.dat"),
         std::nullopt},
        {"kotav.SYNC-CONFLICT-20261221-101500-ABCDEFG.dat", std::nullopt},
        {"kotav (Conflicted Copy 2026-12-21).dat", std::nullopt},
        {"kotav(conflicted copy 2026-12-21).dat", std::nullopt},
        // A line end is part of the name: the copy of another file.
        {"kotav (conflicted copy 2026-12-21).dat\n", "kotav.dat\n"},
        {"kotav (conflicted copy 2026-12-21) (x).dat", std::nullopt},
    };
    // The name is printed on failure, since the rows have no labels of their own.
    for (const auto& [name, original] : cases)
        EXPECT_EQ(store::conflict_copy_original(name), original) << name.toStdString();
}

// Zero stands for "no body name", so m0000000.txt gives it too. Numbers are padded to seven digits
// and no further: 12345678 is accepted with eight, but 00000005 is refused, as the name for 5 is
// m0000005.txt. "-000005" and "+000005" also fill seven places and would pass a check of length
// followed by a plain number parse.
TEST(ConflictNames, ABodyNameIsTheNameBodyFileNameGives) {
    const std::vector<std::pair<QString, int>> cases{
        {"m0000005.txt", 5},       {"M0000005.TXT", 5},         {"m0000005.TXT", 5},
        {"m1234567.txt", 1234567}, {"m12345678.txt", 12345678}, {"m00000005.txt", 0},
        {"m000005.txt", 0},        {"m0000000.txt", 0},         {"m99999999.txt", 99999999},
        {"m100000000.txt", 0},     {"m0000005.txt.bak", 0},     {"n0000005.txt", 0},
        {"m000000５.txt", 0},      {"m-000005.txt", 0},         {"m+000005.txt", 0},
    };
    for (const auto& [name, memo_no] : cases)
        EXPECT_EQ(store::body_memo_no(name), memo_no) << name.toStdString();
}

// The path is relative to the store folder, so the expected values don't depend on where the test
// folder lies.
struct Found {
    QString path;
    QString of;
    bool operator==(const Found&) const = default;
};

// Keeps the order find_conflict_copies gives, so the comparisons below check that order as well.
std::vector<Found> found(const store::MemoStore& s) {
    std::vector<Found> copies;
    for (const store::ConflictCopy& copy : store::find_conflict_copies(s))
        copies.push_back({QDir(s.base_dir).relativeFilePath(copy.path), copy.of});
    return copies;
}

TEST(ConflictNames, FindsTheCopiesOfTheStoreFilesAndTheBodiesOnly) {
    fake::StoreDir dir;
    for (const char* name :
         {"KOTAV.DAT", "kotav.ini", "bunrui.dat", "kensaku.dat",
          "kotav.sync-conflict-20261221-101500-ABCDEFG.dat",
          "KOTAV (Taro's conflicted copy 2026-12-21) (1).DAT",
          "kotav.sync-conflict-20261221-101500-ABCDEFG.ini",
          "bunrui (conflicted copy 2026-12-21 101500).dat",
          "Kensaku.sync-conflict-20261221-101500-ABCDEFG.Dat",
          // Not store files, or not copies.
          "kotav.sync-conflict-20261221-101500-ABCDEFG.exe",
          "memo.sync-conflict-20261221-101500-ABCDEFG.txt",
          "m0000005.sync-conflict-20261221-101500-ABCDEFG.txt", "kotav.dat.bak", "kotav (copy).dat",
          "kotav (copy) (conflicted copy 2026-12-21).dat", "memo/m0000005.txt", "memo/M0000006.TXT",
          "memo/m0000005.sync-conflict-20261221-101500-ABCDEFG.txt",
          "memo/M0000006 (conflicted copy 2026-12-21 101500).TXT",
          "memo/m0000007 (Taro's conflicted copy 2026-12-21).txt",
          "memo/m00000005.sync-conflict-20261221-101500-ABCDEFG.txt",
          "memo/m0000000.sync-conflict-20261221-101500-ABCDEFG.txt",
          "memo/kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "memo/m0000005.txt~"})
        dir.write(name, "x\r\n");
    // Only regular files: a sync engine makes no folder, link or FIFO as a copy.
    ASSERT_TRUE(QDir(dir.path()).mkdir("bunrui.sync-conflict-20261221-101500-ABCDEFG.dat"));
    // The link leads to a regular file that exists, so a check that follows links would take it
    // for a copy.
    ASSERT_TRUE(QFile::link(dir.filePath("KOTAV.DAT"),
                            dir.filePath("kotav (conflicted copy 2026-12-22).dat")));
    // Opening a FIFO for reading waits for a writer, so a search that opened its finds before
    // looking at their type would hang here. The memo folder already exists through the writes
    // above.
    ASSERT_EQ(::mkfifo(QFile::encodeName(
                           dir.filePath("memo/m0000008.sync-conflict-20261221-101500-ABCDEFG.txt"))
                           .constData(),
                       0600),
              0);
    // The names are looked up after the files are written, so the store knows its main file as
    // KOTAV.DAT.
    store::MemoStore s;
    s.base_dir = dir.path();
    store::find_store_names(s);

    // Code order puts capitals before small letters: KOTAV, Kensaku, bunrui, kotav, and M0000006
    // before m0000005. The second name is the spelling the store uses, not the copy's:
    // "kotav.sync-conflict-…dat" belongs to KOTAV.DAT, and "Kensaku….Dat" to kensaku.dat.
    const std::vector<Found> expected{
        {"KOTAV (Taro's conflicted copy 2026-12-21) (1).DAT", "KOTAV.DAT"},
        {"Kensaku.sync-conflict-20261221-101500-ABCDEFG.Dat", "kensaku.dat"},
        {"bunrui (conflicted copy 2026-12-21 101500).dat", "bunrui.dat"},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "KOTAV.DAT"},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.ini", "kotav.ini"},
        {"memo/M0000006 (conflicted copy 2026-12-21 101500).TXT", "M0000006.TXT"},
        {"memo/m0000005.sync-conflict-20261221-101500-ABCDEFG.txt", "m0000005.txt"},
        {"memo/m0000007 (Taro's conflicted copy 2026-12-21).txt", "m0000007.txt"},
    };
    EXPECT_EQ(found(s), expected);
}

// A store with no memo folder yet gives an empty list rather than an error.
TEST(ConflictNames, AMemoFolderUnderAnUpperCaseNameIsSearchedAndAMissingOneHoldsNone) {
    fake::StoreDir dir;
    store::MemoStore s;
    s.base_dir = dir.path();
    store::find_store_names(s);
    EXPECT_TRUE(found(s).empty());

    dir.write("MEMO/M0000002.sync-conflict-20261221-101500-ABCDEFG.TXT", "x\r\n");
    // Looked up again because the folder MEMO did not exist at the first call; the path found must
    // carry its upper-case name.
    store::find_store_names(s);
    EXPECT_EQ(found(s),
              (std::vector<Found>{
                  {"MEMO/M0000002.sync-conflict-20261221-101500-ABCDEFG.TXT", "M0000002.TXT"}}));
}

} // namespace
