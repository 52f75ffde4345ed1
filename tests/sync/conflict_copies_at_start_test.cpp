/*
 * Starts the program on a memo folder where a sync engine has left conflict copies beside the
 * book's files, and checks what the start makes of them. The files have to be laid out before the
 * start, since the start and the pending work after it do the folding; the tests then read back
 * the files, the list and the messages. What can be merged goes into the file under the plain name
 * and its copy leaves the folder, while a copy that cannot be merged stays and is named in a
 * message. Two memos that share a number are parted by giving one of them the next number and its
 * own body.
 */
#include "browse/browse_fixture.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using fake::crlf;
using fake::index_record;
using sync_test::set_modified;
using sync_test::trashed;
using text::sj;

// Stands in the index under the name and in each index copy below, so a merge that did not
// recognise the same record would list it twice.
const QByteArray HOME_MEMO =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"会議"), 1, "26/12/01 10:00:00");

// The two differ in both salt and hash, so settings files that hold one each disagree and neither
// can be taken for the other.
const QByteArray HOME_PASSWORD = "$argon2id$v=19$m=65536,t=2,p=1$aG9tZQ$aG9tZWhhc2g";
const QByteArray WORK_PASSWORD = "$argon2id$v=19$m=65536,t=2,p=1$d29yaw$d29ya2hhc2g";

class ConflictCopiesAtStart : public ::testing::Test {
protected:
    // Runs the start and then the work it put off, so the checks see the folder after the folding.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void start() {
        ASSERT_TRUE(app.start(dir));
        app.platform.runPending();
    }

    // Declared before app and so destroyed after it: the program goes first, then the folder it
    // was started on.
    fake::StoreDir dir;
    fake::FakeApp app;
};

// Each engine names its copies its own way.
TEST_F(ConflictCopiesAtStart, CopiesOfTheIndexCategoriesAndKeywordsAreFoldedInAndTrashed) {
    fake::write_memo_folder(dir, HOME_MEMO, {sj(u8"全部"), sj(u8"仕事")}, {{1, "a"}});
    dir.write("kensaku.dat", sync_test::keyword_file({"home"}));
    // Number 0, with no body file laid out for it: the record has to come across with its number
    // unchanged.
    const QByteArray work_memo =
        index_record("2026/12/02", sj(u8"家族"), sj(u8"誕生日"), 0, "26/12/02 10:00:00");
    const QString index_copy = "kotav.sync-conflict-20261221-101500-ABCDEFG.dat";
    const QString bunrui_copy = "bunrui (conflicted copy 2026-12-21 101500).dat";
    const QString kensaku_copy = "kensaku (Taro's conflicted copy 2026-12-21).dat";
    dir.write(index_copy, HOME_MEMO + work_memo);
    dir.write(bunrui_copy, crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    dir.write(kensaku_copy, sync_test::keyword_file({"work"}));
    start();
    EXPECT_TRUE(app.platform.shownMessages().empty());
    // The shared record appears once, and the one only the copy had follows it.
    EXPECT_EQ(dir.read("kotav.dat"), HOME_MEMO + work_memo);
    EXPECT_EQ(browse_test::listed_titles(app.main()),
              (std::vector<QByteArray>{sj(u8"会議"), sj(u8"誕生日")}));
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    // The keywords under the name come first, then those only the copy had.
    EXPECT_EQ(dir.read("kensaku.dat"), sync_test::keyword_file({"home", "work"}));
    for (const QString& copy : {index_copy, bunrui_copy, kensaku_copy}) {
        EXPECT_FALSE(dir.exists(copy)) << copy.toStdString();
        // A folded copy is moved to the trash, not erased, so its bytes can still be got back.
        EXPECT_TRUE(QFileInfo::exists(trashed(copy))) << copy.toStdString();
    }
}

// Both machines entered a memo while apart and each took number 2; the engine kept one
// index and one body under the names and the other machine's beside them.
TEST_F(ConflictCopiesAtStart, TwoMemosThatTookOneNumberEachEndWithTheirOwnBody) {
    const QByteArray home =
        index_record("2026/12/20", sj(u8"仕事"), sj(u8"家で書いた"), 2, "26/12/20 21:00:00");
    const QByteArray work =
        index_record("2026/12/21", sj(u8"仕事"), sj(u8"職場で書いた"), 2, "26/12/21 09:30:00");
    fake::write_memo_folder(dir, HOME_MEMO + work, {sj(u8"全部"), sj(u8"仕事")},
                            {{1, "a"}, {2, sj(u8"職場の本文")}});
    dir.write("kotav.ini", sync_test::settings_file(2));
    const QString body_copy = "memo/m0000002.sync-conflict-20261221-093000-ABCDEFG.txt";
    dir.write(body_copy, sj(u8"家の本文\r\n"));
    dir.write("kotav.sync-conflict-20261221-093000-ABCDEFG.dat", HOME_MEMO + home);
    // Each body gets the time of its memo's update stamp: 09:30 on the 21st for the one under the
    // name, 21:00 on the 20th for the copy. Times and engine mark point the same way here; the
    // next test takes the times away.
    set_modified(dir.filePath("memo/m0000002.txt"), QDateTime({2026, 12, 21}, {9, 30}));
    set_modified(dir.filePath(body_copy), QDateTime({2026, 12, 20}, {21, 0}));
    start();
    EXPECT_TRUE(app.platform.shownMessages().empty());
    // The memo under the name keeps number 2. The one from the copy takes 3, the next after the
    // highest in use, and its date, title and update stamp stay as they were.
    EXPECT_EQ(dir.read("kotav.dat"), HOME_MEMO + work +
                                         index_record("2026/12/20", sj(u8"仕事"),
                                                      sj(u8"家で書いた"), 3, "26/12/20 21:00:00"));
    EXPECT_EQ(dir.read("memo/m0000002.txt"), sj(u8"職場の本文\r\n"));
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"家の本文\r\n"));
    EXPECT_FALSE(dir.exists(body_copy));
    // The number given out while folding counts as used, or the next memo entered would take 3
    // again and share a body file.
    EXPECT_EQ(app.store.last_memo_no, 3);
}

// Every engine's copies of the index and of a body, with the bodies' times the same second:
// the engine's mark in the names gives each memo its body, whatever the engine.
TEST(ConflictCopiesOfEveryEngineAtStart, GiveTwoMemosOfOneNumberTheirOwnBodies) {
    // The marks of a pair need not be equal: the seconds run from 093000 to 093001 or 093002, the
    // counters are #1 and #3, and the last pair is in capitals. Matching on the exact text after
    // the stem would miss these.
    const std::vector<std::pair<QString, QString>> copies{
        {"kotav.sync-conflict-20261221-093000-ABCDEFG.dat",
         "memo/m0000002.sync-conflict-20261221-093001-ABCDEFG.txt"},
        {"kotav (conflicted copy 2026-12-21 093000).dat",
         "memo/m0000002 (conflicted copy 2026-12-21 093002).txt"},
        {"kotav (Taro's conflicted copy 2026-12-21).dat",
         "memo/m0000002 (Taro's conflicted copy 2026-12-21).txt"},
        {QString::fromUtf8("kotav (Taro の競合コピー 2026-12-21).dat"),
         QString::fromUtf8("memo/m0000002 (Taro の競合コピー 2026-12-21).txt")},
        {"kotav_conflict-20261221-093000.dat", "memo/m0000002_conflict-20261221-093001.txt"},
        {"kotav (conflict_on_2026-12-21).dat", "memo/m0000002 (conflict_on_2026-12-21).txt"},
        {"KOTAV (conflict #1_on_2026-12-21).DAT", "memo/M0000002 (conflict #3_on_2026-12-21).TXT"},
    };
    // Date, number and update stamp are the same in both records; only the titles differ, so the
    // stamps cannot tell whose body is whose.
    const QByteArray home =
        index_record("2026/12/21", sj(u8"仕事"), sj(u8"家で書いた"), 2, "26/12/21 09:30:00");
    const QByteArray work =
        index_record("2026/12/21", sj(u8"仕事"), sj(u8"職場で書いた"), 2, "26/12/21 09:30:00");
    for (const auto& [index_copy, body_copy] : copies) {
        SCOPED_TRACE(index_copy.toStdString());
        // A new folder and program for each pair, because every round expects the second memo to
        // get number 3; a folder used before would already have it.
        fake::StoreDir folder;
        fake::FakeApp program;
        fake::write_memo_folder(folder, HOME_MEMO + work, {sj(u8"全部"), sj(u8"仕事")},
                                {{1, "a"}, {2, sj(u8"職場の本文")}});
        folder.write("kotav.ini", sync_test::settings_file(2));
        folder.write(index_copy, HOME_MEMO + home);
        folder.write(body_copy, sj(u8"家の本文\r\n"));
        for (const QString& body : {QString("memo/m0000002.txt"), body_copy})
            set_modified(folder.filePath(body), QDateTime({2026, 12, 21}, {9, 30}));
        ASSERT_TRUE(program.start(folder));
        program.platform.runPending();
        EXPECT_TRUE(program.platform.shownMessages().empty());
        const QByteArray index = folder.read("kotav.dat");
        // The title line and the number line right after it are looked for as one piece, which
        // ties the number to that title wherever the record stands in the index.
        EXPECT_TRUE(index.contains(crlf({sj(u8"職場で書いた"), " 2 "})));
        EXPECT_TRUE(index.contains(crlf({sj(u8"家で書いた"), " 3 "})));
        EXPECT_EQ(folder.read("memo/m0000002.txt"), sj(u8"職場の本文\r\n"));
        EXPECT_EQ(folder.read("memo/m0000003.txt"), sj(u8"家の本文\r\n"));
        EXPECT_FALSE(folder.exists(index_copy));
        EXPECT_FALSE(folder.exists(body_copy));
    }
}

// Neither copy has a place to go: the index holds a single memo 1, whose body already differs from
// the copy, and the two settings files carry different passwords. Picking a side would lose text
// or a password, so both copies stay.
TEST_F(ConflictCopiesAtStart, WhatCannotBeFoldedInStaysAndIsNamedOnce) {
    fake::write_memo_folder(dir, HOME_MEMO, {sj(u8"全部"), sj(u8"仕事")}, {{1, "a"}});
    dir.write("kotav.ini", sync_test::settings_file(1, HOME_PASSWORD));
    const QString body_copy = "memo/m0000001 (conflicted copy 2026-12-21 101500).txt";
    const QString ini_copy = "kotav (Taro's conflicted copy 2026-12-21).ini";
    dir.write(body_copy, "b\r\n");
    dir.write(ini_copy, sync_test::settings_file(1, WORK_PASSWORD));
    // Has to be set before start(), as the message comes up during it. One message is expected for
    // both files.
    app.platform.expectMessage({}, ui::MB_OK, store::app_title());
    start();
    ASSERT_EQ(app.platform.shownMessages().size(), 1u);
    const QString message = text::decode(app.platform.shownMessages()[0].text);
    for (const QString& copy : {body_copy, ini_copy}) {
        // The message shows paths with the platform's own separators, so the expected path is
        // converted before the search.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.filePath(copy))))
            << message.toStdString();
        EXPECT_TRUE(dir.exists(copy)) << copy.toStdString();
    }
    EXPECT_EQ(dir.read("memo/m0000001.txt"), "a\r\n");
    // A later look at the folder names them no more.
    app.platform.filesChanged();
    EXPECT_EQ(app.platform.shownMessages().size(), 1u);
}

// The password was set on one machine while the other was off line; that one's exit then
// won the name. SECRET memos must not open without it on either machine.
TEST_F(ConflictCopiesAtStart, APasswordSetOnOneMachineOnlyIsKept) {
    fake::write_memo_folder(dir, HOME_MEMO, {sj(u8"全部"), sj(u8"仕事")}, {{1, "a"}});
    // No password under the name, one in the copy. With nothing to contradict it, the copy's
    // password is taken over and the copy goes, unlike the case above where both files have one.
    dir.write("kotav.ini", sync_test::settings_file(1));
    const QString ini_copy = "kotav.sync-conflict-20261221-101500-ABCDEFG.ini";
    dir.write(ini_copy, sync_test::settings_file(1, WORK_PASSWORD));
    start();
    EXPECT_TRUE(app.platform.shownMessages().empty());
    EXPECT_TRUE(app.store.password_set());
    // Index 8 is the ninth line. The lines end in CR LF and the split takes out only the LF, so
    // the CR is still on the piece.
    EXPECT_EQ(dir.read("kotav.ini").split('\n').at(8), WORK_PASSWORD + "\r");
    EXPECT_FALSE(dir.exists(ini_copy));
}

} // namespace
