/*
 * Drives the program from start to exit on prepared folders and compares the files left behind
 * byte for byte. The tests write index and settings files, start the app, change its store in
 * memory or through the window, and end it by a button, a menu item, a close request or from
 * outside. They cover missing and odd files, the lock that keeps a second copy out, and saves that
 * fail. Expected messages are registered before the step that shows them, as the fake platform
 * answers them during that step.
 */
#include "app/instance_lock.h"
#include "store/limits.h"
#include "support/fake_app.h"
#include "support/lock_elsewhere.h"
#include "support/mounted_fs.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using fake::crlf;
using text::sj;

// The third line is the memo counter and the fourth the window state, followed by top, left,
// height and width. The odd words in the other lines make it visible whether an exit kept them.
QByteArray ini_with(int last_memo_no, const QByteArray& placement_state = " 0 ") {
    return crlf({"r1", "r2", " " + QByteArray::number(last_memo_no) + " ", placement_state,
                 " 1500 ", " 3000 ", " 8000 ", " 10500 ", "spare0", "", "spare2", "spare3",
                 "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
}

// One memo is six lines. The last is empty here; a memo that holds "SECRET" there has to be spelt
// out by hand.
QByteArray record(const QByteArray& title, int memo_no) {
    return crlf({"2026/01/02", sj(u8"仕事"), title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", ""});
}

TEST(StartUp, MissingIndexTakesTheNextNumberAfterTheSavedCounter) {
    fake::StoreDir dir;
    dir.write("kotav.ini", ini_with(41));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    // With no index file the start makes a first memo and numbers it 41 + 1 = 42. The list counts
    // from 1, so memos[1] is the first entry.
    EXPECT_EQ(app.store.memos[1].memo_no, 42);
    EXPECT_TRUE(dir.exists("memo/m0000042.txt"));
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"r1", "r2", " 42 "})));
}

TEST(StartUp, MissingSettingsRaiseTheCounterToTheLargestNumberInTheIndex) {
    fake::StoreDir dir;
    dir.write("kotav.dat", record("a", 7) + record("b", 31) + record("c", 0));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    // The settings file made at the start still says 0. The raise to 31, the largest of 7, 31 and
    // 0, happens in memory and reaches the file only with the exit.
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"kotav", "1.6", " 0 "})));
    EXPECT_EQ(app.store.last_memo_no, 31);
    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (3件)"));
    app.main().click("Menu_end");
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"kotav", "1.6", " 31 "})));
}

TEST(StartUp, AwkwardTextsSurviveAStartAndAnExitByteForByte) {
    fake::StoreDir dir;
    // Each text breaks a different shortcut: quotes and a comma, leading zeros, 表 with a backslash
    // as its second Shift-JIS byte, and a byte pair that is no Shift-JIS character. Decoding and
    // encoding again, or reading 007 as a number, would change the bytes.
    const QByteArray index = record("\"a,b\"", 1) + record("007", 2) + record(sj(u8"表～ｱｲｳ"), 3) +
                             crlf({QByteArray("\x81\xff", 2), "", "", " 0 ", "", "SECRET"});
    dir.write("kotav.ini", ini_with(3));
    dir.write("kotav.dat", index);
    dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"ソ連")}));
    // Two keywords and 18 empty lines make twenty lines, and the exit has to keep the empty ones
    // too.
    dir.write("kensaku.dat", crlf({sj(u8"表"), "007"}) + QByteArray("\r\n").repeated(18));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.main().requestClose();
    EXPECT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"), index);
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"ソ連")}));
    EXPECT_EQ(dir.read("kensaku.dat"), crlf({sj(u8"表"), "007"}) + QByteArray("\r\n").repeated(18));
}

TEST(StartUp, EmptyIndexListsNothing) {
    fake::StoreDir dir;
    // An index that exists but is empty is a valid list of no memos, unlike a missing one, which
    // gets a first memo.
    dir.write("kotav.dat", {});
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    EXPECT_EQ(app.main().gridRowCount("Grid1"), 0);
    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (0件)"));
}

TEST(StartUp, PlacementIsRestoredOnlyInNormalState) {
    for (const char* state : {" 0 ", " 2 "}) {
        fake::StoreDir dir;
        dir.write("kotav.ini", ini_with(0, state));
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        const ui::Rect outer = app.main().geometry();
        if (QByteArray(state) == " 0 ") {
            // The file stores top 1500, left 3000, height 8000, width 10500, while the rectangle
            // takes left, top, width, height.
            EXPECT_EQ(outer, (ui::Rect{3000, 1500, 10500, 8000}));
        } else {
            EXPECT_EQ(app.main().state(), ui::WindowState::Maximised);
            EXPECT_NE(outer.width, 10500);
        }
    }
}

TEST(StartUp, ASecondCopyIsRefusedWithoutTouchingAnything) {
    fake::StoreDir dir;
    fake::FakeApp first;
    ASSERT_TRUE(first.start(dir));
    // Taken away while the first copy runs, so that a second start which created missing files
    // before it tried the lock would be noticed.
    QFile::remove(dir.filePath("kensaku.dat"));
    const QByteArray index = dir.read("kotav.dat");

    fake::FakeApp second;
    second.platform.expectMessage(sj(u8"【綴り丸】はすでに起動されています。"), 0, {});
    EXPECT_FALSE(second.start(dir));
    EXPECT_FALSE(dir.exists("kensaku.dat")) << "the second copy wrote nothing";
    EXPECT_EQ(dir.read("kotav.dat"), index);
    EXPECT_TRUE(second.store.base_dir.isEmpty()) << "the second copy read nothing";
}

TEST(StartUp, AKilledCopyLeavesNoLockBehind) {
    fake::StoreDir dir;
    fake::LockElsewhere killed([] { return std::make_unique<app::InstanceLock>(); }, dir.path());
    ASSERT_TRUE(killed.held());
    // Proves that the lock is really held, without which the start below would show nothing. This
    // object lives on through that start, so its failed attempt must not keep the folder locked
    // either.
    app::InstanceLock blocked;
    EXPECT_FALSE(blocked.acquire(dir.path()));
    killed.kill();
    fake::FakeApp app;
    EXPECT_TRUE(app.start(dir));
}

TEST(StartUp, AnUnwritableFolderIsRefusedWithNothingWritten) {
    fake::FakeApp app;
    fake::StoreDir dir;
    const QString missing = dir.filePath("no/such/folder");
    app.platform.expectMessage(
        text::encodeLossy(
            QStringLiteral("フォルダ「%1」に書き込めないため、【綴り丸】を起動できません。")
                .arg(missing)),
        16, store::app_title());
    // Built directly on a path whose parent folders do not exist either; the start has to refuse
    // it and not create them.
    app.form = std::make_unique<app::MainForm>(app.platform, app.store, missing);
    EXPECT_FALSE(app.form->start());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The question after failed exit saves, for files given with the reason each shows.
QByteArray unsaved_question(const std::vector<std::pair<QString, QString>>& files,
                            const QString& advice) {
    QString text = QStringLiteral("次のファイルを保存できませんでした。");
    // Files appear in the order given, one line each. Both values go into one arg() call, so a
    // "%2" inside a path is not taken for the place of the reason.
    for (const auto& [file, why] : files)
        text += QStringLiteral("\r\n「%1」: %2").arg(file, why);
    return text::encodeLossy(text +
                             QStringLiteral("\r\n\r\n保存しないまま終了しますか？"
                                            "\r\n「いいえ」を選ぶと終了せずに戻ります。") +
                             advice);
}

const QString kWritableAgain =
    QStringLiteral("書き込めるようにしてから、もう一度終了すると保存されます。");
const QString kReadOnly = QStringLiteral("書き込みのできない（読み取り専用の）ドライブです。");

TEST(Exit, FailedSavesAskOnceAndNoKeepsTheProgramRunningUntilTheyCanBeSaved) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.store.bunrui_list.push_back(sj(u8"新しい分類"));
    // A folder where the file should go makes its replacement fail.
    QFile::remove(dir.filePath("bunrui.dat"));
    // The added category makes bunrui.dat a changed file, so the exit has to try to write it.
    QDir(dir.path()).mkdir("bunrui.dat");
    const size_t before = app.platform.shownMessages().size();
    app.platform.expectQuestion({}, store::app_title(), false);
    app.main().click("Command6");
    EXPECT_FALSE(app.platform.ended());
    ASSERT_EQ(app.platform.shownMessages().size(), before + 1);
    // The wording of the reason is left open, so the message is checked by its beginning, up to
    // the label of the reason, and by its closing advice.
    const QString question = text::decode(app.platform.shownMessages()[before].text);
    EXPECT_TRUE(question.startsWith(QStringLiteral("次のファイルを保存できませんでした。\r\n「") +
                                    dir.filePath("bunrui.dat") + QStringLiteral("」: 理由: ")))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(kWritableAgain)) << question.toStdString();
    EXPECT_TRUE(dir.exists("kensaku.dat"));

    // The failed attempt must leave the category marked as unsaved, or this second exit would pass
    // over the file and end without it.
    QDir(dir.path()).rmdir("bunrui.dat");
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_TRUE(dir.read("bunrui.dat").endsWith(sj(u8"新しい分類") + "\r\n"));
}

// A stick that turned read-only, and one that filled up, while the program ran.
TEST(Exit, AStickThatTurnedReadOnlyOrFullCanStillBeLeft) {
    const char* const names[] = {"kotav.ini", "kotav.dat", "bunrui.dat", "kensaku.dat"};
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "read-only");
        fake::MountedFs stick(fake::MountedFs::Kind::Tmpfs);
        // The skip leaves the whole test, not just this pass of the loop.
        if (!stick.ok())
            GTEST_SKIP() << "no file system could be mounted here (tests run as root in CI)";
        fake::FakeApp app;
        ASSERT_TRUE(app.start(stick.path()));
        // A change in every file, as only a changed file is written.
        app.store.memos[1].kousin = "26/12/21 10:00:00";
        app.store.bunrui_list.push_back(sj(u8"新しい分類"));
        app.store.keyword_history[0] = sj(u8"会議");
        // The bytes on the disk before the exit; the changes above are so far only in memory.
        QByteArray saved[4];
        for (int i = 0; i < 4; ++i) {
            QFile file(stick.filePath(names[i]));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            saved[i] = file.readAll();
        }
        QFile filler(stick.filePath("filler"));
        if (full) {
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            // Writes whole blocks until one no longer fits, which leaves the saves no room.
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            filler.close();
        } else {
            ASSERT_TRUE(stick.remount("ro"));
        }

        std::vector<std::pair<QString, QString>> expected;
        for (const char* name : names)
            expected.emplace_back(stick.filePath(name),
                                  full ? QStringLiteral("ディスクの空き容量が足りません。")
                                       : kReadOnly);
        const QString advice =
            full ? QStringLiteral("空き容量を増やしてから、もう一度終了すると保存されます。")
                 : kWritableAgain;
        const size_t before = app.platform.shownMessages().size();
        // The whole text is compared, so all four files must be named in the order of names, each
        // with its reason.
        app.platform.expectQuestion(unsaved_question(expected, advice), store::app_title(), false);
        app.main().click("Command6");
        EXPECT_FALSE(app.platform.ended());
        EXPECT_EQ(app.platform.shownMessages().size(), before + 1) << "one message only";

        if (full) {
            // Yes ends at once, the files as they were.
            app.platform.expectQuestion({}, store::app_title(), true);
            app.main().click("Menu_end");
            EXPECT_TRUE(app.platform.ended());
            // A save that emptied the old file before writing the new one would have destroyed it
            // on the full disk. Only the changes in memory may be lost.
            for (int i = 0; i < 4; ++i) {
                QFile file(stick.filePath(names[i]));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), saved[i]) << names[i];
            }
            continue;
        }
        // Once writable again, the same running program saves what it could not save before.
        ASSERT_TRUE(stick.remount("rw"));
        app.main().requestClose();
        EXPECT_TRUE(app.platform.ended());
        QFile categories(stick.filePath("bunrui.dat"));
        ASSERT_TRUE(categories.open(QIODevice::ReadOnly));
        EXPECT_TRUE(categories.readAll().endsWith(sj(u8"新しい分類") + "\r\n"));
    }
}

// A logout, a shutdown or a signal: what the exit saves is saved, and nothing is asked.
TEST(EndFromOutside, SavesAsTheExitDoesWithoutAsking) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    fake::FakeWindow& w = app.main();
    w.type("Combo2", sj(u8"会議"));
    // The search button records the keyword in the history, which the exit writes as the first
    // line of kensaku.dat.
    w.click("Command1");
    app.store.bunrui_list.push_back(sj(u8"新しい分類"));
    app.platform.endFromOutside();
    EXPECT_TRUE(app.platform.ended());
    EXPECT_TRUE(dir.read("kensaku.dat").startsWith(sj(u8"会議") + "\r\n"));
    EXPECT_TRUE(dir.read("bunrui.dat").endsWith(sj(u8"新しい分類") + "\r\n"));
    EXPECT_TRUE(app.platform.errorLines().empty());
}

TEST(EndFromOutside, AFailedSaveIsWrittenToStandardErrorAndTheRestIsSaved) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    const int shown = int(app.platform.shownMessages().size());
    fake::FakeWindow& w = app.main();
    w.type("Combo2", sj(u8"会議"));
    w.click("Command1");
    app.store.bunrui_list.push_back(sj(u8"新しい分類"));
    QFile::remove(dir.filePath("bunrui.dat"));
    QDir(dir.path()).mkdir("bunrui.dat");
    app.platform.endFromOutside();
    EXPECT_TRUE(app.platform.ended());
    EXPECT_EQ(int(app.platform.shownMessages().size()), shown) << "no one is there to answer";
    ASSERT_EQ(app.platform.errorLines().size(), 1u);
    const QString line = app.platform.errorLines()[0];
    EXPECT_TRUE(line.contains(dir.filePath("bunrui.dat"))) << line.toStdString();
    // section() returns what follows the label, so a line that ends with the label and gives no
    // reason fails.
    EXPECT_TRUE(line.contains(QStringLiteral("理由: ")) &&
                !line.section(QStringLiteral("理由: "), 1).isEmpty())
        << line.toStdString();
    // One file that cannot be written must not keep the others from being saved.
    EXPECT_TRUE(dir.read("kensaku.dat").startsWith(sj(u8"会議") + "\r\n"));
}

} // namespace
