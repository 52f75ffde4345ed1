#include "browse/browse_fixture.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

const QByteArray FIRST = index_record("2026/12/01", sj(u8"仕事"), "first", 1, "26/12/01 10:00:00");
const QByteArray FIRST_CHANGED =
    index_record("2026/12/01", sj(u8"仕事"), "first", 1, "26/12/21 12:00:00", "SECRET");
const QByteArray SECOND =
    index_record("2026/12/20", sj(u8"仕事"), "second", 2, "26/12/20 09:00:00");
const QByteArray SECOND_CHANGED =
    index_record("2026/12/20", sj(u8"仕事"), "second", 2, "26/12/21 12:30:00");
// Syncthing names the copy for the machine whose version it holds.
const QString INDEX_COPY_HERE = "kotav.sync-conflict-20261221-130000-HEREAAA.dat";
const QString INDEX_COPY_THERE = "kotav.sync-conflict-20261221-130000-THEREBB.dat";

class EngineCopies : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_memo_folder(dir, FIRST + SECOND, {sj(u8"全部"), sj(u8"仕事")},
                                {{1, "a"}, {2, "b"}});
        ASSERT_TRUE(app.start(dir));
        app.platform.runPending();
    }

    void delete_memo(const QByteArray& title) {
        const std::vector<QByteArray> titles = browse_test::listed_titles(app.main());
        const auto row = std::find(titles.begin(), titles.end(), title) - titles.begin() + 1;
        app.main().setCurrentRow("Grid1", int(row));
        app.platform.whenOpened("F_sakujo", [](fake::FakeWindow& w) { w.click("Command1"); });
        app.main().click("Command4");
    }

    void delete_second() {
        delete_memo("second");
        ASSERT_EQ(dir.read("kotav.dat"), FIRST);
        ASSERT_FALSE(dir.exists("memo/m0000002.txt"));
    }

    void enter_memo(const QByteArray& title, const QByteArray& body) {
        app.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
            w.setText("Text3", title);
            w.setText("Text1", body);
            w.click("Command1");
        });
        app.main().click("Command5");
    }

    // The engine keeps the other machine's index under the name and sets this run's aside.
    void engine_sets_this_runs_index_aside(const QByteArray& theirs) {
        ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"), dir.filePath(INDEX_COPY_HERE)));
        dir.write("kotav.dat", theirs);
        app.platform.filesChanged();
        app.platform.runPending();
    }

    // The engine sets this run's body of memo 3 aside as the copy of that name and puts the
    // other machine's under the name, both written the same minute.
    void engine_sets_this_runs_body_aside(const QString& copy, const QByteArray& theirs) {
        ASSERT_TRUE(QFile::rename(dir.filePath("memo/m0000003.txt"), dir.filePath(copy)));
        dir.write("memo/m0000003.txt", theirs);
        for (const QString& name : {QString("memo/m0000003.txt"), copy})
            sync_test::set_modified(dir.filePath(name), QDateTime({2026, 12, 21}, {10, 0}));
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(EngineCopies, AMemoDeletedHereWhileApartStaysDeletedWhenLeftAloneThere) {
    delete_second();
    engine_sets_this_runs_index_aside(FIRST_CHANGED + SECOND);
    EXPECT_EQ(dir.read("kotav.dat"), FIRST_CHANGED);
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first"}));
    EXPECT_FALSE(dir.exists(INDEX_COPY_HERE));
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

TEST_F(EngineCopies, AMemoDeletedHereWhileApartComesBackChangedWhenChangedThere) {
    delete_second();
    engine_sets_this_runs_index_aside(FIRST + SECOND_CHANGED);
    EXPECT_EQ(dir.read("kotav.dat"), FIRST + SECOND_CHANGED);
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "second"}));
    EXPECT_FALSE(dir.exists(INDEX_COPY_HERE));
}

TEST_F(EngineCopies, AMemoDeletedThereWhileApartGoesWhenTheCopyComesAndTheBodyIsGone) {
    enter_memo("mine", "M");
    const QByteArray ours = dir.read("kotav.dat");
    ASSERT_TRUE(ours.contains("mine"));
    // The other machine deleted memo 2: its body went to that machine's trash, and its index
    // lost to this run's.
    ASSERT_TRUE(QFile::remove(dir.filePath("memo/m0000002.txt")));
    dir.write(INDEX_COPY_THERE, FIRST);
    app.platform.filesChanged();
    app.platform.runPending();

    const QByteArray merged = dir.read("kotav.dat");
    EXPECT_FALSE(merged.contains("second"));
    EXPECT_TRUE(merged.contains("mine"));
    EXPECT_TRUE(merged.contains(FIRST));
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"mine", "first"}));
    EXPECT_FALSE(dir.exists(INDEX_COPY_THERE));
}

// An engine may remove files after it brought the index; the memo goes once it has.
TEST_F(EngineCopies, AMemoDeletedThereGoesWhenItsBodyIsRemovedAfterTheCopyCame) {
    dir.write(INDEX_COPY_THERE, FIRST);
    app.platform.filesChanged();
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "second"}));
    ASSERT_TRUE(QFile::remove(dir.filePath("memo/m0000002.txt")));
    app.platform.filesChanged();
    app.platform.runPending();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST);
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first"}));
    EXPECT_FALSE(dir.exists(INDEX_COPY_THERE));
}

// The engine set this run's index aside for the other machine's, which lacks memo 2; the
// removal of its body comes later. The memo is not written back meanwhile, or the other
// machines would take it in as added.
TEST_F(EngineCopies, AMemoDeletedThereIsNotWrittenBackWhileItsBodyIsOnItsWayOut) {
    enter_memo("mine", "M");
    const QByteArray ours = dir.read("kotav.dat");
    ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"), dir.filePath(INDEX_COPY_HERE)));
    dir.write("kotav.dat", FIRST_CHANGED);
    app.platform.filesChanged();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST_CHANGED);
    EXPECT_TRUE(dir.exists(INDEX_COPY_HERE)) << "kept until what it holds is written";

    ASSERT_TRUE(QFile::remove(dir.filePath("memo/m0000002.txt")));
    app.platform.filesChanged();
    app.platform.runPending();
    const QByteArray merged = dir.read("kotav.dat");
    EXPECT_TRUE(merged.contains(FIRST_CHANGED));
    EXPECT_TRUE(merged.contains("mine"));
    EXPECT_FALSE(merged.contains("second"));
    EXPECT_FALSE(dir.exists(INDEX_COPY_HERE));
}

// The other machine's engine set aside the body of a memo this run has deleted since.
TEST_F(EngineCopies, ABodyCopyOfAMemoDeletedHereStaysDeletedUnlessChangedThere) {
    enter_memo("mine", "M");
    delete_memo("mine");
    ASSERT_FALSE(dir.exists("memo/m0000003.txt"));
    const QString left_alone = "memo/m0000003.sync-conflict-20261221-130000-THEREBB.txt";
    const QString changed = "memo/m0000003 (conflicted copy 2026-12-21 130000).txt";
    dir.write(left_alone, "M\r\n");
    dir.write(changed, "M, and more\r\n");
    app.platform.expectMessage({}, ui::MB_OK, store::app_title());
    app.platform.filesChanged();
    app.platform.runPending();
    EXPECT_FALSE(dir.exists(left_alone));
    EXPECT_TRUE(dir.exists(changed));
    ASSERT_EQ(app.platform.shownMessages().size(), 1u);
    const QString told = text::decode(app.platform.shownMessages().front().text);
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(dir.filePath(changed))))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QDir::toNativeSeparators(dir.filePath(left_alone))));
}

TEST_F(EngineCopies, AMemoMissingFromACopyWithItsBodyHereStays) {
    dir.write(INDEX_COPY_THERE, FIRST);
    app.platform.filesChanged();
    app.platform.runPending();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST + SECOND);
    EXPECT_FALSE(dir.exists(INDEX_COPY_THERE));
}

// Each machine entered a memo while apart, in the same second: both took number 3, and the
// update stamps and the files' times cannot tell whose body is whose.
TEST_F(EngineCopies, TwoMemosOfOneNumberAndOneSecondEachKeepTheirBodyByTheEnginesTag) {
    app.platform.setNow(QDateTime({2026, 12, 21}, {10, 0}));
    enter_memo(sj(u8"家で書いたメモ"), sj(u8"家で書いた本文"));
    ASSERT_TRUE(dir.read("kotav.dat").contains(crlf({sj(u8"家で書いたメモ"), " 3 "})));
    const QByteArray work =
        index_record("2026/12/21", "", sj(u8"会社で書いたメモ"), 3, "26/12/21 10:00:00");
    // The other machine's index and body won the names; this run's are set aside under this
    // machine's device ID.
    const QString body_copy = "memo/m0000003.sync-conflict-20261221-100001-HOMEAAA.txt";
    ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"),
                              dir.filePath("kotav.sync-conflict-20261221-100001-HOMEAAA.dat")));
    dir.write("kotav.dat", FIRST + SECOND + work);
    engine_sets_this_runs_body_aside(body_copy, sj(u8"会社で書いた本文\r\n"));
    app.platform.filesChanged();
    app.platform.runPending();

    const QByteArray index = dir.read("kotav.dat");
    EXPECT_TRUE(index.contains(crlf({sj(u8"会社で書いたメモ"), " 3 "})));
    EXPECT_TRUE(index.contains(crlf({sj(u8"家で書いたメモ"), " 4 "})));
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"会社で書いた本文\r\n"));
    EXPECT_EQ(dir.read("memo/m0000004.txt"), sj(u8"家で書いた本文\r\n"));
    EXPECT_FALSE(dir.exists(body_copy));
    EXPECT_TRUE(app.platform.shownMessages().empty()) << "nothing was guessed";
}

// The engine kept this run's index under the name and the other machine's body: the body
// this run wrote tells which memo the copy of the body belongs to.
TEST_F(EngineCopies, TheBodyThisRunWroteGoesWithItsMemoWhereNoTagTiesThem) {
    app.platform.setNow(QDateTime({2026, 12, 21}, {10, 0}));
    enter_memo(sj(u8"家で書いたメモ"), sj(u8"家で書いた本文"));
    const QByteArray work =
        index_record("2026/12/21", "", sj(u8"会社で書いたメモ"), 3, "26/12/21 10:00:00");
    dir.write("kotav.sync-conflict-20261221-100001-WORKBBB.dat", FIRST + SECOND + work);
    const QString body_copy = "memo/m0000003.sync-conflict-20261221-100001-HOMEAAA.txt";
    engine_sets_this_runs_body_aside(body_copy, sj(u8"会社で書いた本文\r\n"));
    app.platform.filesChanged();
    app.platform.runPending();

    const QByteArray index = dir.read("kotav.dat");
    EXPECT_TRUE(index.contains(crlf({sj(u8"家で書いたメモ"), " 4 "}))) << index.constData();
    EXPECT_TRUE(index.contains(crlf({sj(u8"会社で書いたメモ"), " 3 "})));
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"会社で書いた本文\r\n"));
    EXPECT_EQ(dir.read("memo/m0000004.txt"), sj(u8"家で書いた本文\r\n"));
    EXPECT_TRUE(app.platform.shownMessages().empty()) << "nothing was guessed";
}

// Unison with copyonconflict, run after each change: both machines added a memo, and it kept
// the other machine's files under the names and this run's beside them, twice over.
TEST_F(EngineCopies, UnisonsCopiesAreFoldedAndEachNewMemoKeepsItsBody) {
    app.platform.setNow(QDateTime({2027, 1, 2}, {9, 0}));
    enter_memo("mine", "M");
    const QByteArray theirs =
        index_record("2027/01/02", sj(u8"仕事"), "theirs", 3, "27/01/02 09:30:00");
    ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"),
                              dir.filePath("kotav (conflict_on_2027-01-02).dat")));
    dir.write("kotav.dat", FIRST + SECOND + theirs);
    ASSERT_TRUE(QFile::rename(dir.filePath("memo/m0000003.txt"),
                              dir.filePath("memo/m0000003 (conflict_on_2027-01-02).txt")));
    dir.write("memo/m0000003.txt", "T\r\n");
    // An older conflict of the same day, already in the book.
    dir.write("kotav (conflict #1_on_2027-01-02).dat", FIRST + SECOND);
    app.platform.filesChanged();
    app.platform.runPending();

    const QByteArray index = dir.read("kotav.dat");
    EXPECT_TRUE(index.contains(crlf({"theirs", " 3 "})));
    EXPECT_TRUE(index.contains(crlf({"mine", " 4 "})));
    EXPECT_EQ(dir.read("memo/m0000003.txt"), "T\r\n");
    EXPECT_EQ(dir.read("memo/m0000004.txt"), "M\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"bunrui.dat", "kensaku.dat", "kotav.dat", "kotav.ini"}));
    EXPECT_EQ(QDir(dir.filePath("memo")).entryList(QDir::Files),
              (QStringList{"m0000001.txt", "m0000002.txt", "m0000003.txt", "m0000004.txt"}));
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

} // namespace
