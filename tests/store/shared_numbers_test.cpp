/*
 * Drives the timestamp, pairing, numbering, parting and renaming functions of the store against
 * real files in throwaway folders. Most parting tests run the same way: store_in fills a
 * MemoStore, body files and conflict copies are written under memo, set_modified fixes their
 * times, and part_shared_numbers is called. The outcome is then read back twice, as the memos'
 * numbers and as the names and bytes left in the folder, because the two have to agree. Times must
 * be set after the last write to a file, since writing moves them. Two tests work on mounted file
 * systems and skip themselves where none can be mounted.
 */
#include "store/conflict_copies.h"
#include "store/nearest_pairs.h"
#include "store/new_files.h"
#include "store/store_files.h"
#include "store/store_names.h"
#include "store/timestamps.h"
#include "support/edit_fixtures.h"
#include "support/mounted_fs.h"
#include "support/printers.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace {

using store::MemoRecord;
using text::sj;

// Relative to the store's folder, so it goes through filePath before a system call sees it;
// memo_folder lists the same file without the leading "memo/".
const QString kCopy5 = QStringLiteral("memo/m0000005.sync-conflict-20261221-101500-ABCDEFG.txt");

// QDateTime takes the date and time as local time, the same reading kousin_time is held to, so the
// tests do not depend on the machine's time zone.
QDateTime at(int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// A failed ASSERT here leaves only this helper; the test that called it is marked failed but runs
// on.
void set_modified(const QString& path, const QDateTime& time) {
    // The first entry is the access time, the second the modification time. Zero nanoseconds let a
    // time read back from the file compare equal to the QDateTime that was set.
    const timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0)
        << path.toStdString();
}

// Date, category and the last field are the same for every memo, so only title, number and stamp
// can tell two of them apart. An empty kousin makes a memo without a stamp.
MemoRecord memo(const char8_t* title, int memo_no, const QByteArray& kousin) {
    return {"2026/12/21", sj(u8"仕事"), sj(title), memo_no, kousin, ""};
}

// The counter is passed in and not worked out from the memos, so a test can let it lag behind
// them, as with memo 7 and a counter of 4.
store::MemoStore store_in(const fake::StoreDir& dir, const std::vector<MemoRecord>& memos,
                          int last_memo_no) {
    store::MemoStore s;
    s.base_dir = dir.path();
    QDir(dir.path()).mkpath("memo");
    store::find_store_names(s);
    // Appended, not assigned: record 0 is not a memo, and the first memo given here must land at
    // index 1, where numbers() starts reading.
    s.memos.insert(s.memos.end(), memos.begin(), memos.end());
    s.last_memo_no = last_memo_no;
    return s;
}

// Every file of the memo folder and its bytes.
std::map<QString, QByteArray> memo_folder(const fake::StoreDir& dir) {
    std::map<QString, QByteArray> files;
    // Hidden files are listed too, so a temporary file left behind under a dotted name would fail
    // the comparison. The map sorts by name, which makes the order of the folder irrelevant.
    for (const QString& name : QDir(dir.filePath("memo")).entryList(QDir::Files | QDir::Hidden))
        files[name] = dir.read("memo/" + name);
    return files;
}

// Gives the numbers in the order of the records, so a test can tell which memo got which number
// and not just which numbers are in use.
std::vector<int> numbers(const store::MemoStore& s) {
    std::vector<int> memo_nos;
    for (int i = 1; i <= s.memo_count(); ++i)
        memo_nos.push_back(s.memos[i].memo_no);
    return memo_nos;
}

TEST(KousinTime, ReadsTheStampAsLocalTimeInThisCentury) {
    // The two-digit year counts from 2000: 26 is 2026, and 00 is 2000, not 1900.
    EXPECT_EQ(store::kousin_time("26/12/21 10:15:30"), at(21, 10, 15, 30));
    EXPECT_EQ(store::kousin_time("00/01/01 00:00:00"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // Nothing is repaired or read in part: month 13, hour 24, a trailing line feed, a four-digit
    // year, missing seconds and full-width digits each give no time at all.
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("26/13/01 00:00:00"), QByteArray("26/12/21 24:00:00"),
          QByteArray("26/12/21 10:15:30\n"), QByteArray("2026/12/21 10:15:30"),
          QByteArray("26/12/21 10:15"), sj(u8"２６/12/21 10:15:30")})
        EXPECT_EQ(store::kousin_time(damaged), std::nullopt) << damaged.toStdString();
}

TEST(PairNearest, PairsSoThatTheDifferencesAddUpToTheLeast) {
    // pairs has one entry for each element of first: the index of its partner in second, or -1
    // where second has too few.
    struct Case {
        std::vector<qint64> first;
        std::vector<qint64> second;
        std::vector<int> pairs;
    };
    // Worked sums: for 10, 20 against 21, 9 the crossed pairs cost 1 + 1, the straight ones 11 +
    // 11. For 10, 12 against 11, 30 the straight pairs cost 1 + 18 = 19, while giving 11 to 12
    // costs 1 + 20 = 21. Where all sums are equal, as with 5, 5 against 5, 5, the order of the
    // input stands.
    const std::vector<Case> cases{
        {{}, {}, {}},
        {{10}, {}, {-1}},
        {{}, {10}, {}},
        {{10, 20}, {21, 9}, {1, 0}},
        {{20, 10}, {9, 21}, {1, 0}},
        // The nearest file each is not the answer: 10 and 12 both lie nearest 11.
        {{10, 12}, {11, 30}, {0, 1}},
        {{12, 10}, {11, 0}, {0, 1}},
        {{10, 20, 30}, {29}, {-1, -1, 0}},
        {{30}, {1, 29, 40}, {1}},
        {{10, 20, 30}, {31, 11, 100, 19}, {1, 3, 0}},
        {{5, 5}, {5, 5}, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::pair_nearest(c.first, c.second), c.pairs);
}

TEST(NextFreeMemoNo, AboveTheCounterTheTableAndEveryBodyFileInAnyCase) {
    fake::StoreDir dir;
    // The table's 7 beats the counter's 4, and a memo numbered 0 adds nothing, so the next number
    // is 8.
    store::MemoStore s = store_in(dir, {memo(u8"a", 7, ""), memo(u8"b", 0, "")}, 4);
    EXPECT_EQ(store::next_free_memo_no(s), 8);
    dir.write("memo/m0000008.txt", "x\r\n");
    dir.write("memo/M0000009.TXT", "x\r\n");
    // Folders under a body's name block that name as a file would, so they use up 10 and 11.
    ASSERT_TRUE(QDir(dir.filePath("memo")).mkdir("m0000010.txt"));
    ASSERT_TRUE(QDir(dir.filePath("memo")).mkdir("M0000011.TXT"));
    // A conflict copy does not use up its number: 12 is still handed out although a copy of body
    // 12 lies in the folder.
    dir.write("memo/m0000012.sync-conflict-20261221-101500-ABCDEFG.txt", "x\r\n");
    EXPECT_EQ(store::next_free_memo_no(s), 12);
    s.last_memo_no = 20;
    EXPECT_EQ(store::next_free_memo_no(s), 21);

    // A number a damaged index holds past the limit is no number anyone can be given.
    s.memos.push_back(memo(u8"c", 2147483647, ""));
    EXPECT_EQ(store::next_free_memo_no(s), 21);
    s.last_memo_no = store::MEMO_NO_MAX - 1;
    // The limit itself can still be given out; once the counter stands on it, the answer is 0,
    // meaning that no number is left.
    EXPECT_EQ(store::next_free_memo_no(s), store::MEMO_NO_MAX);
    s.last_memo_no = store::MEMO_NO_MAX;
    EXPECT_EQ(store::next_free_memo_no(s), 0);
}

// Two memos took number 5, one on each machine; the engine kept one body under the name and
// the other as its conflict copy. Whichever body is which, each memo ends with its own.
TEST(PartSharedNumbers, EachMemoGetsTheBodyItWasLastSavedWith) {
    // In Shift-JIS the character 表 is the bytes 95 5C, the second of them a backslash in ASCII.
    // The bodies are compared as raw bytes, so any conversion on the way that harmed it would
    // show.
    const QByteArray meeting = sj(u8"会議の議題\r\n予算＼表");
    const QByteArray shopping = sj(u8"牛乳\r\nパン");
    // numbers holds what the meeting memo and then the shopping memo end with; the memo between
    // them is expected to stay at 0 in both cases.
    struct Case {
        const char* what;
        QDateTime body_time;
        QDateTime copy_time;
        std::vector<int> numbers;
        QByteArray body5;
        QByteArray body6;
    };
    // The meeting memo was saved at 10:00, the shopping memo at 12:00.
    const std::vector<Case> cases{
        {"the copy is the older", at(21, 12, 0, 2), at(21, 10, 0, 1), {6, 5}, shopping, meeting},
        {"the copy is the newer", at(21, 10, 0, 1), at(21, 12, 0, 2), {5, 6}, meeting, shopping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::StoreDir dir;
        // The memo numbered 0 sits between the two that share 5, so the sharing records are not
        // neighbours, and parting must leave the one in the middle alone.
        store::MemoStore s =
            store_in(dir,
                     {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"電話", 0, ""),
                      memo(u8"買い物", 5, "26/12/21 12:00:00")},
                     5);
        // The file saved about 10:00 is the meeting's. In the first case the copy's 10:00:01 is
        // before the body's 12:00:02, so the copy gets the meeting text, and in the second it gets
        // the shopping text.
        const bool copy_is_meeting = c.copy_time < c.body_time;
        dir.write("memo/m0000005.txt", copy_is_meeting ? shopping : meeting);
        dir.write(kCopy5, copy_is_meeting ? meeting : shopping);
        set_modified(dir.bodyPath(5), c.body_time);
        set_modified(dir.filePath(kCopy5), c.copy_time);

        const store::Parting parting =
            store::part_shared_numbers(s, store::MissingBodies::CopyBody);
        EXPECT_TRUE(parting.changed);
        EXPECT_TRUE(parting.failures.empty());
        // The memo whose body already lies under the number's name keeps 5; the one that belongs
        // to the copy takes 6, the first number above the counter.
        EXPECT_EQ(numbers(s), (std::vector<int>{c.numbers[0], 0, c.numbers[1]}));
        EXPECT_EQ(s.last_memo_no, 6);
        // The copy itself became the body: nothing was deleted and nothing is left over.
        EXPECT_EQ(memo_folder(dir), (std::map<QString, QByteArray>{{"m0000005.txt", c.body5},
                                                                   {"m0000006.txt", c.body6}}));
        // The copy's modification time lives on in the new body. A later pairing by time relies on
        // it, and writing the bytes to a fresh file would have lost it.
        EXPECT_EQ(QFileInfo(dir.bodyPath(6)).lastModified(), c.copy_time);
        // With the numbers distinct, a second run finds nothing to part; otherwise each run would
        // use up further numbers.
        EXPECT_FALSE(store::part_shared_numbers(s, store::MissingBodies::CopyBody).changed)
            << "parted once for all";
    }
}

// Both memos saved in the same second, the files' times no help: the tags of the copies the
// memos came in tell each its body, and only where nothing ties them are the times used, with
// the memos named as ones that may have each other's bodies.
TEST(PartSharedNumbers, TheEnginesTagsTieMemosToBodiesBeforeAnyTime) {
    const QString rclone_copy1 = QStringLiteral("memo/m0000005.txt..path1");
    const QString rclone_copy2 = QStringLiteral("memo/m0000005.txt..path2");
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "tagged" : "untagged");
        fake::StoreDir dir;
        const MemoRecord meeting = memo(u8"会議", 5, "26/12/21 10:00:00");
        const MemoRecord shopping = memo(u8"買い物", 5, "26/12/21 10:00:00");
        store::MemoStore s = store_in(dir, {meeting, shopping}, 5);
        // The body is gone, as rclone leaves it, and the times would put them the wrong way.
        dir.write(rclone_copy1, "shopping\r\n");
        dir.write(rclone_copy2, "meeting\r\n");
        // Equal times on both files and equal stamps on both memos leave every pairing with the
        // same sum, so time alone cannot decide.
        set_modified(dir.filePath(rclone_copy1), at(21, 10));
        set_modified(dir.filePath(rclone_copy2), at(21, 10));
        // Rebuilds the memo's record in the form of the index file, which is what tag_memos is
        // given to find the memos a tag belongs to.
        const auto record = [](const MemoRecord& m) {
            return fake::index_record(m.hiduke, m.bunrui, m.title, m.memo_no, m.kousin);
        };
        if (tagged) {
            // The tag names the side whose index held the memo, and the body copy ending in the
            // same path belongs to it: path2 holds the meeting, path1 the shopping.
            store::tag_memos(s, record(meeting), "rclone path2");
            store::tag_memos(s, record(shopping), "rclone path1");
        }
        const store::Parting parting =
            store::part_shared_numbers(s, store::MissingBodies::CopyBody);
        ASSERT_TRUE(parting.changed);
        const std::map<QString, QByteArray> bodies = memo_folder(dir);
        ASSERT_EQ(bodies.size(), 2u);
        // Goes through the number the memo ended with, so the check holds whichever of the two
        // memos keeps 5.
        const auto body_of = [&](int record) {
            return dir.read("memo/" + store::body_file_name(s.memos[record].memo_no));
        };
        if (tagged) {
            EXPECT_EQ(body_of(1), "meeting\r\n");
            EXPECT_EQ(body_of(2), "shopping\r\n");
            EXPECT_TRUE(parting.unsure.empty());
        } else {
            // Both memos appear in one message, not in one each, and the message shows their
            // titles.
            ASSERT_EQ(parting.unsure.size(), 1u);
            EXPECT_TRUE(parting.unsure[0].contains(QString::fromUtf8("「会議」と「買い物」")))
                << parting.unsure[0].toStdString();
        }
    }
}

// An engine may bring the index before the bodies: the other machine's memo would otherwise
// be given a copy of this machine's body, which still sits under the number's name.
TEST(PartSharedNumbers, WaitingForBodiesPartsOnlyOnceEachMemoHasItsFile) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(
        dir, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")}, 5);
    dir.write("memo/m0000005.txt", "meeting\r\n");
    // One file for two memos: Wait must change neither the numbers nor the folder, where CopyBody
    // would have given the second memo a copy of the first one's text.
    const store::Parting early = store::part_shared_numbers(s, store::MissingBodies::Wait);
    EXPECT_TRUE(early.waiting);
    EXPECT_FALSE(early.changed);
    EXPECT_EQ(numbers(s), (std::vector<int>{5, 5}));
    EXPECT_EQ(memo_folder(dir), (std::map<QString, QByteArray>{{"m0000005.txt", "meeting\r\n"}}));

    dir.write(kCopy5, "shopping\r\n");
    set_modified(dir.bodyPath(5), at(21, 10, 0, 1));
    set_modified(dir.filePath(kCopy5), at(21, 12, 0, 2));
    // The same store is tried again now that there are two files. The body's 10:00:01 fits the
    // meeting, which keeps 5, and the copy's 12:00:02 fits the shopping, which moves to 6.
    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::Wait);
    EXPECT_FALSE(parting.waiting);
    EXPECT_TRUE(parting.changed);
    EXPECT_EQ(numbers(s), (std::vector<int>{5, 6}));
    EXPECT_EQ(dir.read("memo/m0000006.txt"), "shopping\r\n");
}

TEST(PartSharedNumbers, AMemoWithoutAStampCountsAsTheOldest) {
    fake::StoreDir dir;
    // The body under the name is older than the stamped memo, yet nearer to it than the
    // copy is: the memo without a stamp is older still and takes it.
    store::MemoStore s =
        store_in(dir, {memo(u8"買い物", 5, "26/12/21 12:00:00"), memo(u8"お礼", 5, "")}, 5);
    dir.write("memo/m0000005.txt", "first run\r\n");
    dir.write(kCopy5, "shopping\r\n");
    set_modified(dir.bodyPath(5), at(21, 9));
    set_modified(dir.filePath(kCopy5), at(21, 14));
    store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    // The memo without a stamp is taken as the earliest and gets the 9:00 body with its number;
    // the memo stamped 12:00 goes with the 14:00 copy and takes 6.
    EXPECT_EQ(numbers(s), (std::vector<int>{6, 5}));
    EXPECT_EQ(dir.read("memo/m0000006.txt"), "shopping\r\n");
    EXPECT_EQ(dir.read("memo/m0000005.txt"), "first run\r\n");
}

// Without a copy of the body (the other machine's index brought a second memo 5, its body
// went over ours), the memo that showed body 5 keeps showing it under its own number.
TEST(PartSharedNumbers, WithoutACopyTheOtherMemoGetsACopyOfTheBodyItShowed) {
    fake::StoreDir dir;
    const QByteArray body = sj(u8"本文＼\r\n二行目");
    store::MemoStore s = store_in(
        dir, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")}, 5);
    dir.write("memo/m0000005.txt", body);
    // A time of 12:00 makes the body the shopping memo's, so that memo keeps 5 and the meeting
    // memo gets the new number with the duplicate.
    set_modified(dir.bodyPath(5), at(21, 12));
    // The source is made readable by others on purpose: a duplicate that took over its mode would
    // come out as 0644 and fail the last check.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.bodyPath(5)).constData(), 0644), 0);

    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    EXPECT_TRUE(parting.changed);
    EXPECT_TRUE(parting.failures.empty());
    EXPECT_EQ(numbers(s), (std::vector<int>{6, 5}));
    EXPECT_EQ(s.last_memo_no, 6);
    EXPECT_EQ(memo_folder(dir),
              (std::map<QString, QByteArray>{{"m0000005.txt", body}, {"m0000006.txt", body}}));
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.bodyPath(6)).constData(), &made), 0);
    // The mask drops the file type from st_mode and leaves only the permission bits.
    EXPECT_EQ(made.st_mode & 07777, 0600u) << "a new file, the owner's alone";
}

TEST(PartSharedNumbers, ThreeMemosOnOneNumber) {
    fake::StoreDir dir;
    // A number already taken by a body nobody lists is passed over.
    store::MemoStore s =
        store_in(dir,
                 {memo(u8"一", 5, "26/12/21 10:00:00"), memo(u8"二", 5, "26/12/21 11:00:00"),
                  memo(u8"三", 5, "26/12/21 12:00:00"), memo(u8"四", 6, "")},
                 6);
    dir.write("memo/m0000005.txt", "three\r\n");
    dir.write("memo/m0000006.txt", "four\r\n");
    dir.write("memo/M0000007.TXT", "lost\r\n");
    dir.write(kCopy5, "one\r\n");
    set_modified(dir.bodyPath(5), at(21, 12));
    set_modified(dir.filePath(kCopy5), at(21, 10));

    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    EXPECT_TRUE(parting.failures.empty());
    // The body of 12:00 is the third memo's and the copy of 10:00 the first one's. 6 is in use and
    // 7 is taken by M0000007.TXT, so the first memo gets 8. The second has no file left, takes 9
    // and gets a duplicate of body 5.
    EXPECT_EQ(numbers(s), (std::vector<int>{8, 9, 5, 6}));
    EXPECT_EQ(s.last_memo_no, 9);
    EXPECT_EQ(memo_folder(dir), (std::map<QString, QByteArray>{{"M0000007.TXT", "lost\r\n"},
                                                               {"m0000005.txt", "three\r\n"},
                                                               {"m0000006.txt", "four\r\n"},
                                                               {"m0000008.txt", "one\r\n"},
                                                               {"m0000009.txt", "three\r\n"}}));
}

TEST(PartSharedNumbers, WithoutTheNumbersBodyTheMemosJustTakeNumbersOfTheirOwn) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(
        dir, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")}, 5);
    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    EXPECT_TRUE(parting.changed);
    // With no file to go by, the first record keeps the number and the later one moves on.
    EXPECT_EQ(numbers(s), (std::vector<int>{5, 6}));
    EXPECT_TRUE(memo_folder(dir).empty()) << "no body is made up";

    // A copy of the missing body goes to the memo it was saved with; the other keeps 5.
    store::MemoStore t = store_in(
        dir, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")}, 5);
    dir.write(kCopy5, "meeting\r\n");
    set_modified(dir.filePath(kCopy5), at(21, 10));
    store::part_shared_numbers(t, store::MissingBodies::CopyBody);
    // The 10:00 copy is the meeting's and moves with it to 6. The shopping memo keeps 5 without a
    // body, and no file is made for it.
    EXPECT_EQ(numbers(t), (std::vector<int>{6, 5}));
    EXPECT_EQ(memo_folder(dir), (std::map<QString, QByteArray>{{"m0000006.txt", "meeting\r\n"}}));

    // With a copy for each, the first memo's takes the number's own name.
    fake::StoreDir full;
    store::MemoStore u = store_in(
        full, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")},
        5);
    // A second style of conflict name, with the mark in brackets after the number; both styles
    // must be found as copies of body 5.
    const QString other = QStringLiteral("memo/m0000005 (conflicted copy 2026-12-21 120000).txt");
    full.write(kCopy5, "meeting\r\n");
    full.write(other, "shopping\r\n");
    set_modified(full.filePath(kCopy5), at(21, 10));
    set_modified(full.filePath(other), at(21, 12));
    const store::Parting parting_u = store::part_shared_numbers(u, store::MissingBodies::CopyBody);
    EXPECT_TRUE(parting_u.failures.empty());
    EXPECT_EQ(numbers(u), (std::vector<int>{5, 6}));
    EXPECT_EQ(memo_folder(full), (std::map<QString, QByteArray>{{"m0000005.txt", "meeting\r\n"},
                                                                {"m0000006.txt", "shopping\r\n"}}));
}

TEST(PartSharedNumbers, ABodyThatCannotBeCopiedLeavesItsMemoAsItWas) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(
        dir, {memo(u8"会議", 5, "26/12/21 10:00:00"), memo(u8"買い物", 5, "26/12/21 12:00:00")}, 5);
    // A named pipe holds the body's name but has no contents to copy, and opening one for reading
    // normally blocks until a writer comes. Parting has to report it and not hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.bodyPath(5)).constData(), 0600), 0);
    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    EXPECT_FALSE(parting.changed);
    ASSERT_EQ(parting.failures.size(), 1u);
    EXPECT_EQ(parting.failures[0].file, dir.bodyPath(5));
    EXPECT_FALSE(parting.failures[0].reason.isEmpty());
    EXPECT_EQ(numbers(s), (std::vector<int>{5, 5}));
    // The counter stays too: a number meant for a memo that could not be moved is not used up.
    EXPECT_EQ(s.last_memo_no, 5);
}

TEST(PartSharedNumbers, ACopyThatCannotBeMovedOnAReadOnlyStickStaysWithItsMemo) {
    fake::MountedFs stick(fake::MountedFs::Kind::Tmpfs);
    if (!stick.ok())
        GTEST_SKIP() << "no file system could be mounted here";
    // Filled by hand because store_in takes a StoreDir, and this store lies on the mounted file
    // system.
    store::MemoStore s;
    s.base_dir = stick.path();
    ASSERT_TRUE(QDir(stick.path()).mkdir("memo"));
    s.memos.push_back(memo(u8"会議", 5, "26/12/21 10:00:00"));
    s.memos.push_back(memo(u8"買い物", 5, "26/12/21 12:00:00"));
    s.last_memo_no = 5;
    const QString copy = stick.filePath(kCopy5);
    for (const auto& [path, bytes] :
         {std::pair{stick.filePath("memo/m0000005.txt"), "shopping"}, std::pair{copy, "meeting"}}) {
        // The file is closed at the end of each round, which flushes it. Both the times set below
        // and the remount need that to have happened.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    set_modified(stick.filePath("memo/m0000005.txt"), at(21, 12));
    set_modified(copy, at(21, 10));
    // Only now, with files and times in place, is the stick made read-only; from here on every
    // rename fails.
    ASSERT_TRUE(stick.remount("ro"));

    const store::Parting parting = store::part_shared_numbers(s, store::MissingBodies::CopyBody);
    EXPECT_FALSE(parting.changed);
    ASSERT_EQ(parting.failures.size(), 1u);
    // The times give the copy to the meeting memo, so the failed step is the rename of the copy,
    // and the failure names that file and not the body.
    EXPECT_EQ(parting.failures[0].file, copy);
    EXPECT_EQ(parting.failures[0].cause, store::WriteResult::Cause::ReadOnlyFileSystem);
    // A memo gets its new number only once its file is in place. Otherwise the meeting memo would
    // point at number 6, which has no body.
    EXPECT_EQ(numbers(s), (std::vector<int>{5, 5}));
    EXPECT_TRUE(QFile::exists(copy));
}

TEST(RenameToNewName, NeverGoesOverAFileThatHasTheName) {
    fake::StoreDir dir;
    dir.write("copy", "copy");
    dir.write("taken", "taken");
    const store::WriteResult refused =
        store::rename_to_new_name(dir.filePath("copy"), dir.filePath("taken"));
    EXPECT_FALSE(refused.ok);
    // A refusal is reported under the file that was to be moved, and both files keep their bytes.
    EXPECT_EQ(refused.file, dir.filePath("copy"));
    EXPECT_EQ(dir.read("taken"), "taken");
    EXPECT_EQ(dir.read("copy"), "copy");
    ASSERT_TRUE(store::rename_to_new_name(dir.filePath("copy"), dir.filePath("free")).ok);
    EXPECT_EQ(dir.read("free"), "copy");
    EXPECT_FALSE(dir.exists("copy"));
}

// exFAT's FUSE driver refuses to be told not to replace, and its names are blind to case.
TEST(RenameToNewName, OnAStickThatCannotBeToldNotToReplace) {
    fake::MountedFs stick(fake::MountedFs::Kind::ExFat);
    if (!stick.ok())
        GTEST_SKIP() << "no exFAT file system could be mounted here";
    // The file closes when the lambda returns, so the bytes are written out before any rename.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(stick.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("copy", "copy");
    write("TAKEN", "taken");
    // The names differ only in case, and on this file system they are one name. A check that
    // compared spelling would see "taken" as free.
    EXPECT_FALSE(store::rename_to_new_name(stick.filePath("copy"), stick.filePath("taken")).ok);
    // Listing the folder shows the names as they are stored, which opening them by name could not,
    // since either spelling would open the file. Capitals sort first.
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"TAKEN", "copy"}));
    ASSERT_TRUE(store::rename_to_new_name(stick.filePath("copy"), stick.filePath("free")).ok);
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"TAKEN", "free"}));
    // The name alone does not prove the move; the bytes show that "free" is the former "copy".
    QFile moved(stick.filePath("free"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "copy");
}

} // namespace
