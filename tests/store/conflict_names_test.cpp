/*
 * Checks how the conflict copies that sync engines leave are recognised, first by name alone and
 * then among files on the disk. The name tests run tables through read_copy_name,
 * conflict_copy_original and body_memo_no. The folder tests write files into a StoreDir, point a
 * MemoStore at it, run find_store_names and then compare what find_conflict_copies lists, reduced
 * by the helper found to relative paths. The order of calls matters: names are looked up once the
 * files are there, because the results give store files under the names they have on the disk.
 * Lists are compared in order, so they also pin the order of the search.
 */
#include "store/conflict_copies.h"
#include "store/conflict_names.h"
#include "store/store_names.h"
#include "support/printers.h"
#include "support/store_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The original's name keeps the letter case of the copy's name, while the tag is brought to one
// form so that copies of one origin compare equal. The device ID comes out in upper case,
// Dropbox's text in lower case, and a time of day or a count is dropped. So "kotav (conflicted
// copy 2026-12-21 101500).dat" and the body copy stamped 101503 share the tag "conflicted copy
// 2026-12-21", and "..PATH2" and ".conflict2" both give "rclone path2".
TEST(ConflictNames, EveryEnginesFormsGiveTheOriginalsNameAndTheEnginesTag) {
    struct Case {
        QString name;
        // nullopt marks a name that is no conflict copy; such a row leaves its tag empty.
        std::optional<QString> original;
        QString tag;
    };
    // Many of the rows with nullopt miss a valid form by one detail: a device ID of six letters
    // instead of seven, a date of seven digits, full-width digits, no stem before the marker, no
    // extension after it, no space before the parenthesis. A looser pattern would turn one of them
    // into a copy. A trailing count such as "(1)" is accepted after Dropbox's form but not after
    // Unison's, which carries its count inside as "#1".
    const std::vector<Case> cases{
        // Syncthing: the device ID of the machine whose version the copy holds.
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "kotav.dat", "ABCDEFG"},
        {"m0000005.sync-conflict-20261221-101502-abcdefg.txt", "m0000005.txt", "ABCDEFG"},
        {"kotav.SYNC-CONFLICT-20261221-101500-ABCDEFG.dat", "kotav.dat", "ABCDEFG"},
        // Nextcloud: one date for a pass, the time of day moves on.
        {"kotav (conflicted copy 2026-12-21 101500).dat", "kotav.dat",
         "conflicted copy 2026-12-21"},
        {"m0000005 (conflicted copy 2026-12-21 101503).txt", "m0000005.txt",
         "conflicted copy 2026-12-21"},
        {"kotav (conflicted copy).ini", "kotav.ini", "conflicted copy"},
        // Dropbox, in English and in Japanese, with a count for more copies on one day.
        {"kotav (Taro's conflicted copy 2026-12-21).dat", "kotav.dat",
         "taro's conflicted copy 2026-12-21"},
        {"kotav (Taro's Conflicted Copy 2026-12-21) (12).dat", "kotav.dat",
         "taro's conflicted copy 2026-12-21"},
        {QString::fromUtf8("kotav (Taro の競合コピー 2026-12-21).dat"), "kotav.dat",
         QString::fromUtf8("taro の競合コピー 2026-12-21")},
        {QString::fromUtf8("m0000003 (Taro の競合コピー 2026-12-21) (1).txt"), "m0000003.txt",
         QString::fromUtf8("taro の競合コピー 2026-12-21")},
        // Older ownCloud and Nextcloud clients.
        {"kotav_conflict-20261221-101500.dat", "kotav.dat", "20261221"},
        {"M0000005_CONFLICT-20261221-101500.TXT", "M0000005.TXT", "20261221"},
        // Unison with copyonconflict.
        {"kotav (conflict_on_2027-01-02).dat", "kotav.dat", "unison 2027-01-02"},
        {"kotav (conflict #1_on_2027-01-02).dat", "kotav.dat", "unison 2027-01-02"},
        {"m0000003 (conflict #12_on_2027-01-02).txt", "m0000003.txt", "unison 2027-01-02"},
        // rclone bisync renames both sides' versions.
        {"kotav.dat..path1", "kotav.dat", "rclone path1"},
        {"memo.txt..PATH2", "memo.txt", "rclone path2"},
        {"m0000003.txt.conflict2", "m0000003.txt", "rclone path2"},
        // A folder from a FAT disk: the engine keeps the stem and extension as they read.
        {"KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT", "KOTAV.DAT", "ABCDEFG"},
        {"BUNRUI (conflicted copy 2026-12-21 101500).DAT", "BUNRUI.DAT",
         "conflicted copy 2026-12-21"},
        {"KOTAV.DAT..path1", "KOTAV.DAT", "rclone path1"},
        // The copy of a file whose own name holds parentheses is no copy of kotav.dat.
        {"kotav (copy) (conflicted copy 2026-12-21).dat", "kotav (copy).dat",
         "conflicted copy 2026-12-21"},
        // A line end is part of the name: the copy of another file.
        {"kotav (conflicted copy 2026-12-21).dat\n", "kotav.dat\n", "conflicted copy 2026-12-21"},
        {"kotav.dat.bak", std::nullopt, {}},
        {"kotav (copy).dat", std::nullopt, {}},
        {"kotav (1).dat", std::nullopt, {}},
        {"m0000005.txt~", std::nullopt, {}},
        {"kotav.dat", std::nullopt, {}},
        {"kotav.sync-conflict-20261221-101500-ABCDEF.dat", std::nullopt, {}},
        {"kotav.sync-conflict-2026122-101500-ABCDEFG.dat", std::nullopt, {}},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat.tmp", std::nullopt, {}},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG", std::nullopt, {}},
        {".sync-conflict-20261221-101500-ABCDEFG.dat", std::nullopt, {}},
        {QString::fromUtf8("kotav.sync-conflict-２０２６１２２１-101500-ABCDEFG.dat"),
         std::nullopt,
         {}},
        {"kotav(conflicted copy 2026-12-21).dat", std::nullopt, {}},
        {"kotav (conflicted copy 2026-12-21) (x).dat", std::nullopt, {}},
        {"kotav (conflict_on_2027-1-02).dat", std::nullopt, {}},
        {"kotav (conflict #_on_2027-01-02).dat", std::nullopt, {}},
        {"kotav (conflict_on_2027-01-02) (1).dat", std::nullopt, {}},
        {"kotav_conflict-20261221-1015.dat", std::nullopt, {}},
        {"_conflict-20261221-101500.dat", std::nullopt, {}},
        {"..path1", std::nullopt, {}},
        {"kotav.dat...path1", std::nullopt, {}},
        {"kotav.dat.path1", std::nullopt, {}},
        // What the engines keep while they write is neither read nor named.
        {".syncthing.kotav.dat.tmp", std::nullopt, {}},
        {"~syncthing~kotav (conflicted copy 2026-12-21).dat.tmp", std::nullopt, {}},
        {".syncthing.kotav.dat..path1.tmp", std::nullopt, {}},
        {".unison.kotav (conflict_on_2027-01-02).dat.a1b2c3.unison.tmp", std::nullopt, {}},
        {"kotav.dat..path1.a1b2c3d4.partial", std::nullopt, {}},
        {"kotav.dat.a1b2c3d4.partial", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // Both functions are asked about the same name, so that they can't drift apart on what
        // counts as a copy.
        const std::optional<store::CopyName> copy = store::read_copy_name(c.name);
        EXPECT_EQ(store::conflict_copy_original(c.name), c.original) << c.name.toStdString();
        // No result is compared as an empty tag, which keeps the rows with nullopt from reading
        // through an empty optional.
        EXPECT_EQ(copy ? copy->tag : QString(), c.tag) << c.name.toStdString();
    }
}

// A number is accepted only in the exact spelling a body file has: m, then the number padded with
// zeros to seven digits, with letter case ignored. 0 means "not a body name", so memo number 0 has
// no body name either.
TEST(ConflictNames, ABodyNameIsTheNameBodyFileNameGives) {
    // Padding stops at seven digits: 5 is m0000005, and m00000005 with eight digits gives 0,
    // whereas m12345678 needs its eight and is accepted. 99999999 is the largest number taken;
    // 100000000 gives 0. Signs and the full-width ５ are refused, though a lenient number parser
    // might take them.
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

// A copy reduced to what the tests compare: where it lies and which file it belongs to.
struct Found {
    QString path;
    // The bare file name of the original, without the memo folder even for a body.
    QString of;
    // Compares both members, which lets EXPECT_EQ compare whole vectors of these.
    bool operator==(const Found&) const = default;
};

// Keeps the order in which find_conflict_copies returns the copies. The store's names must have
// been looked up with find_store_names beforehand.
std::vector<Found> found(const store::MemoStore& s) {
    std::vector<Found> copies;
    // Paths are made relative to base_dir so that expected lists don't depend on where the test
    // folder lies.
    for (const store::ConflictCopy& copy : store::find_conflict_copies(s))
        copies.push_back({QDir(s.base_dir).relativeFilePath(copy.path), copy.of});
    return copies;
}

// A copy counts only in the folder where its original belongs: store files in the base folder,
// bodies in the memo folder. That is why the body copy in the base folder and the kotav copy under
// memo are left out. Names that are valid copies of something else, such as "kotav (copy).dat",
// are left out too.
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
          // A copy of a copy, as a third machine's engine makes it.
          "memo/m0000009.sync-conflict-20261221-101500-ABCDEFG.sync-conflict-20261221-101600-"
          "HIJKLMN.txt",
          "memo/m0000009 (conflict_on_2027-01-02).txt..path1",
          "memo/kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "memo/m0000005.txt~"})
        dir.write(name, "x\r\n");
    // Only regular files: a sync engine makes no folder, link or FIFO as a copy.
    ASSERT_TRUE(QDir(dir.path()).mkdir("bunrui.sync-conflict-20261221-101500-ABCDEFG.dat"));
    // The link has a valid copy name and leads to a regular file, so it is left out only if the
    // search looks at the link itself and not at its target.
    ASSERT_TRUE(QFile::link(dir.filePath("KOTAV.DAT"),
                            dir.filePath("kotav (conflicted copy 2026-12-22).dat")));
    // Opening a FIFO for reading normally waits for a writer, so one listed as a copy could hang
    // whoever reads it. encodeName turns the path into the bytes the system call needs, and 0 is
    // mkfifo's result on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(
                           dir.filePath("memo/m0000008.sync-conflict-20261221-101500-ABCDEFG.txt"))
                           .constData(),
                       0600),
              0);
    store::MemoStore s;
    s.base_dir = dir.path();
    // Has to come after the writes: the expected "KOTAV.DAT" is the spelling found on the disk,
    // and it is reported even for copies spelled "kotav".
    store::find_store_names(s);

    // Base folder first, then memo, each sorted by character code, so capitals precede small
    // letters and "m0000009 (" precedes "m0000009.". A body's original is named from the copy
    // itself and needn't exist: no m0000007.txt was written. Markers are peeled off until a body
    // name remains, so "m0000009 (conflict_on_2027-01-02).txt..path1" loses "..path1", then
    // Unison's part, and gives m0000009.txt.
    const std::vector<Found> expected{
        {"KOTAV (Taro's conflicted copy 2026-12-21) (1).DAT", "KOTAV.DAT"},
        {"Kensaku.sync-conflict-20261221-101500-ABCDEFG.Dat", "kensaku.dat"},
        {"bunrui (conflicted copy 2026-12-21 101500).dat", "bunrui.dat"},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.dat", "KOTAV.DAT"},
        {"kotav.sync-conflict-20261221-101500-ABCDEFG.ini", "kotav.ini"},
        {"memo/M0000006 (conflicted copy 2026-12-21 101500).TXT", "M0000006.TXT"},
        {"memo/m0000005.sync-conflict-20261221-101500-ABCDEFG.txt", "m0000005.txt"},
        {"memo/m0000007 (Taro's conflicted copy 2026-12-21).txt", "m0000007.txt"},
        {"memo/m0000009 (conflict_on_2027-01-02).txt..path1", "m0000009.txt"},
        {"memo/m0000009.sync-conflict-20261221-101500-ABCDEFG.sync-conflict-20261221-101600-"
         "HIJKLMN.txt",
         "m0000009.txt"},
    };
    EXPECT_EQ(found(s), expected);
}

// Runs each form twice, with the originals present and absent, and expects the same list both
// times. A copy must therefore be found even when the engine left no file under the plain name.
TEST(ConflictNames, EachEnginesCopiesAreFoundWithAndWithoutTheFileUnderItsOwnName) {
    // Each form as a function of stem and extension.
    const std::vector<std::pair<const char*, QString (*)(const QString&, const QString&)>> forms{
        {"Syncthing",
         [](const QString& stem, const QString& ext) {
             return stem + ".sync-conflict-20261221-101500-ABCDEFG." + ext;
         }},
        {"Nextcloud",
         [](const QString& stem, const QString& ext) {
             return stem + " (conflicted copy 2026-12-21 101500)." + ext;
         }},
        {"Dropbox",
         [](const QString& stem, const QString& ext) {
             return stem + " (Taro's conflicted copy 2026-12-21)." + ext;
         }},
        {"Dropbox in Japanese",
         [](const QString& stem, const QString& ext) {
             return stem + QString::fromUtf8(" (Taro の競合コピー 2026-12-21).") + ext;
         }},
        {"older ownCloud",
         [](const QString& stem, const QString& ext) {
             return stem + "_conflict-20261221-101500." + ext;
         }},
        {"Unison", [](const QString& stem,
                      const QString& ext) { return stem + " (conflict_on_2027-01-02)." + ext; }},
        {"Unison, a second copy",
         [](const QString& stem, const QString& ext) {
             // Unison's count stands inside the marker, unlike the "(1)" that Dropbox puts behind
             // it.
             return stem + " (conflict #1_on_2027-01-02)." + ext;
         }},
        {"rclone",
         [](const QString& stem, const QString& ext) { return stem + '.' + ext + "..path2"; }},
    };
    for (const auto& [engine, form] : forms) {
        for (const bool originals : {true, false}) {
            // Names the form and the round in a failure message, as the checks inside the loops
            // are shared by them all.
            SCOPED_TRACE(std::string(engine) + (originals ? ", files there" : ", files gone"));
            // A new folder for each round; leftovers of another form would add copies to the list.
            fake::StoreDir dir;
            if (originals) {
                dir.write("kotav.dat", "x\r\n");
                dir.write("memo/m0000003.txt", "x\r\n");
            }
            const QString index_copy = form("kotav", "dat");
            const QString body_copy = "memo/" + form("m0000003", "txt");
            dir.write(index_copy, "x\r\n");
            dir.write(body_copy, "x\r\n");
            // Differs from index_copy only in letter case, so the test needs a file system that
            // tells case apart; otherwise the two writes would land in one file.
            dir.write(form("KOTAV", "DAT"), "x\r\n");
            // The marker is valid but no store file has this extension, so it is missing from the
            // expected list on purpose.
            dir.write(form("kotav", "exe"), "x\r\n");
            store::MemoStore s;
            s.base_dir = dir.path();
            store::find_store_names(s);

            // The copy spelled KOTAV belongs to "kotav.dat" as well, even in the round where no
            // such file exists to give the spelling.
            std::vector<Found> expected{{form("KOTAV", "DAT"), "kotav.dat"},
                                        {index_copy, "kotav.dat"},
                                        {body_copy, "m0000003.txt"}};
            // Only the two index copies are sorted; the body copy holds the last place because the
            // memo folder is listed after the base folder.
            std::sort(expected.begin(), expected.end() - 1,
                      [](const Found& a, const Found& b) { return a.path < b.path; });
            EXPECT_EQ(found(s), expected);
        }
    }
}

TEST(ConflictNames, AMemoFolderUnderAnUpperCaseNameIsSearchedAndAMissingOneHoldsNone) {
    fake::StoreDir dir;
    store::MemoStore s;
    s.base_dir = dir.path();
    store::find_store_names(s);
    EXPECT_TRUE(found(s).empty());

    dir.write("MEMO/M0000002.sync-conflict-20261221-101500-ABCDEFG.TXT", "x\r\n");
    // The earlier lookup ran before the MEMO folder was written, so the names have to be looked up
    // again.
    store::find_store_names(s);
    // The path keeps the folder's upper case, and the original's name follows the copy's own
    // spelling, since no body was written.
    EXPECT_EQ(found(s),
              (std::vector<Found>{
                  {"MEMO/M0000002.sync-conflict-20261221-101500-ABCDEFG.TXT", "M0000002.TXT"}}));
}

} // namespace
