/*
 * Checks how the program puts a book together again when rclone bisync has renamed both versions
 * of a file to ..path1 and ..path2 and left nothing under the name. The first tests start on such
 * a folder; the later ones let it happen under a running program. In both, noticing the copies and
 * writing the merged file are separate steps: the file appears once runPending() has run, or
 * sooner if the user saves. Each side's bodies follow the memos of that side's index.
 */
#include "browse/browse_fixture.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using fake::index_record;
using sync_test::trashed;
using text::sj;

// Both sides have this record, so it has to come out of the merge once.
const QByteArray FIRST = index_record("2026/12/01", sj(u8"仕事"), "first", 1, "26/12/01 10:00:00");
// Entered on the machine of each side while the other's was not synced.
const QByteArray PATH1_MEMO =
    index_record("2026/12/20", sj(u8"仕事"), "path1", 2, "26/12/20 09:00:00");
const QByteArray PATH2_MEMO =
    index_record("2026/12/21", sj(u8"仕事"), "path2", 3, "26/12/21 09:00:00");

// rclone bisync, where both sides changed a file, renames both versions and leaves none under
// the name, in both folders.
class RcloneCopies : public ::testing::Test {
protected:
    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(RcloneCopies, AtStartTheBookIsMadeOfBothCopiesAndWrittenUnderItsNameOnceStill) {
    // Body 1 is left out here because it exists only as the two renamed copies written below. The
    // index the helper writes is removed again on the next line, to leave the folder as rclone
    // does.
    fake::write_memo_folder(dir, FIRST, {sj(u8"全部"), sj(u8"仕事")}, {{2, "p1"}, {3, "p2"}});
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    dir.write("kotav.dat..path1", FIRST + PATH1_MEMO);
    dir.write("kotav.dat..path2", FIRST + PATH2_MEMO);
    // Both sides wrote the same body: rclone renames them all the same.
    dir.write("memo/m0000001.txt..path1", "a\r\n");
    dir.write("memo/m0000001.txt..path2", "a\r\n");
    dir.write("bunrui.dat..path1", crlf({sj(u8"全部"), sj(u8"仕事")}));
    // Only this side has the third category, so the merged file shows whether the second copy was
    // read at all.
    dir.write("bunrui.dat..path2", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}));
    ASSERT_TRUE(QFile::remove(dir.filePath("bunrui.dat")));
    // runPending() is held back on purpose, so that the checks before it see the state between the
    // start and the first write.
    ASSERT_TRUE(app.start(dir));

    // No first-run file takes the book's place, and nothing is written while rclone may still
    // be at work.
    EXPECT_FALSE(dir.exists("kotav.dat"));
    EXPECT_FALSE(dir.exists("bunrui.dat"));
    // Until then the list is filled from the ..path1 index alone; the memo only ..path2 has joins
    // it after the pending work.
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "path1"}));

    app.platform.runPending();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST + PATH1_MEMO + PATH2_MEMO);
    EXPECT_EQ(browse_test::listed_titles(app.main()),
              (std::vector<QByteArray>{"first", "path1", "path2"}));
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}));
    // Equal bodies need no choice: one file under the name is left, and no message comes up.
    EXPECT_EQ(dir.read("memo/m0000001.txt"), "a\r\n");
    for (const QString copy :
         {"kotav.dat..path1", "kotav.dat..path2", "bunrui.dat..path1", "bunrui.dat..path2"}) {
        EXPECT_FALSE(dir.exists(copy)) << copy.toStdString();
        EXPECT_TRUE(QFileInfo::exists(trashed(copy))) << copy.toStdString();
    }
    // The whole listing is compared, so a leftover body copy or a body under an extra number would
    // show.
    EXPECT_EQ(QDir(dir.filePath("memo")).entryList(QDir::Files),
              (QStringList{"m0000001.txt", "m0000002.txt", "m0000003.txt"}));
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

// Both sides entered a memo under number 3 in the same second; each side's body goes with
// the memo of that side's index.
TEST_F(RcloneCopies, TwoMemosOfOneNumberEachTakeTheBodyOfTheirSide) {
    // Number, date and update stamp are alike in both records, which leaves the ..path1 or ..path2
    // ending as the only tie between a memo and its body.
    const QByteArray home =
        index_record("2026/12/21", sj(u8"仕事"), "home", 3, "26/12/21 09:00:00");
    const QByteArray work =
        index_record("2026/12/21", sj(u8"仕事"), "work", 3, "26/12/21 09:00:00");
    fake::write_memo_folder(dir, FIRST, {sj(u8"全部"), sj(u8"仕事")}, {{1, "a"}});
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    dir.write("kotav.dat..path1", FIRST + work);
    dir.write("kotav.dat..path2", FIRST + home);
    dir.write("memo/m0000003.txt..path1", "work body\r\n");
    dir.write("memo/m0000003.txt..path2", "home body\r\n");
    ASSERT_TRUE(app.start(dir));
    app.platform.runPending();

    const QByteArray index = dir.read("kotav.dat");
    // Must hold before body_of is used: with a missing title indexOf gives -1 and the number would
    // be read from the wrong place.
    ASSERT_TRUE(index.contains("home") && index.contains("work")) << index.constData();
    // Which memo keeps number 3 is left open, so the body is looked up through the index. The 4
    // skips the line ends before and after the title; from there " 3 " up to the CR is trimmed to
    // 3 and padded to seven digits, giving memo/m0000003.txt.
    const auto body_of = [&](const QByteArray& title) {
        const qsizetype at = index.indexOf("\r\n" + title + "\r\n");
        const QByteArray number = index.mid(at + title.size() + 4).split('\r').front().trimmed();
        return dir.read(QString("memo/m%1.txt").arg(number.toInt(), 7, 10, QChar('0')));
    };
    EXPECT_EQ(body_of("home"), "home body\r\n");
    EXPECT_EQ(body_of("work"), "work body\r\n");
    EXPECT_FALSE(dir.exists("memo/m0000003.txt..path1"));
    EXPECT_FALSE(dir.exists("memo/m0000003.txt..path2"));
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

// Breaks the index under a program that has already started and settled. SetUp ends right after
// filesChanged(), so each test begins with the change noticed but the pending work not yet run.
class RcloneWhileRunning : public RcloneCopies {
protected:
    void SetUp() override {
        fake::write_memo_folder(dir, FIRST + PATH1_MEMO, {sj(u8"全部"), sj(u8"仕事")},
                                {{1, "a"}, {2, "p1"}});
        ASSERT_TRUE(app.start(dir));
        app.platform.runPending();
        // This run's index is one side, the other machine's the other.
        ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"), dir.filePath("kotav.dat..path1")));
        dir.write("kotav.dat..path2", FIRST + PATH2_MEMO);
        // Only one side has memo 3, so its body arrives under the plain name with no copies.
        dir.write("memo/m0000003.txt", "p2\r\n");
        app.platform.filesChanged();
    }
};

TEST_F(RcloneWhileRunning, TheVanishedIndexIsWrittenFromBothCopiesOnceTheFolderStandsStill) {
    // Checked before runPending(): the program knows memos 1 and 2, and an index written from
    // those alone would lack the other side's memo 3.
    EXPECT_FALSE(dir.exists("kotav.dat")) << "never made again from this run alone";
    app.platform.runPending();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST + PATH1_MEMO + PATH2_MEMO);
    EXPECT_EQ(browse_test::listed_titles(app.main()),
              (std::vector<QByteArray>{"first", "path1", "path2"}));
    EXPECT_FALSE(dir.exists("kotav.dat..path1"));
    EXPECT_FALSE(dir.exists("kotav.dat..path2"));
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

TEST_F(RcloneWhileRunning, ASaveWhileTheIndexIsGoneTakesInBothCopies) {
    // The handler has to be in place before Command5 is clicked, since that click opens the form
    // it fills in.
    app.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
        w.setText("Text3", "typed");
        w.setText("Text1", "T");
        w.click("Command1");
    });
    app.main().click("Command5");
    // Read before the pending work runs: the save itself must already hold the typed memo and
    // those of both copies.
    const QByteArray saved = dir.read("kotav.dat");
    for (const char* title : {"first", "path1", "path2", "typed"})
        EXPECT_TRUE(saved.contains(title)) << title;
    app.platform.runPending();
    // The later pass finds nothing left to add, so the index stays byte for byte the same, and
    // both copies are gone afterwards.
    EXPECT_EQ(dir.read("kotav.dat"), saved);
    EXPECT_FALSE(dir.exists("kotav.dat..path1"));
    EXPECT_FALSE(dir.exists("kotav.dat..path2"));
}

} // namespace
