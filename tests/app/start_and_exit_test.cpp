#include "app/instance_lock.h"
#include "store/limits.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using fake::crlf;
using text::sj;

QByteArray ini_with(int last_memo_no, QByteArray placement_state = " 0 ") {
    return crlf({"r1", "r2", " " + QByteArray::number(last_memo_no) + " ", placement_state,
                 " 1500 ", " 3000 ", " 8000 ", " 10500 ", "spare0", "", "spare2", "spare3",
                 "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
}

QByteArray record(const QByteArray& title, int memo_no) {
    return crlf({"2026/01/02", sj(u8"仕事"), title, " " + QByteArray::number(memo_no) + " ",
                 "26/01/02 10:00:00", ""});
}

TEST(StartUp, MissingIndexTakesTheNextNumberAfterTheSavedCounter) {
    fake::StoreDir dir;
    dir.write("kotav.ini", ini_with(41));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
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
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"kotav", "1.6", " 0 "})));
    EXPECT_EQ(app.store.last_memo_no, 31);
    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (3件)"));
    app.main().click("Menu_end");
    EXPECT_TRUE(dir.read("kotav.ini").startsWith(crlf({"kotav", "1.6", " 31 "})));
}

TEST(StartUp, AwkwardTextsSurviveAStartAndAnExitByteForByte) {
    fake::StoreDir dir;
    const QByteArray index = record("\"a,b\"", 1) + record("007", 2) + record(sj(u8"表～ｱｲｳ"), 3) +
                             crlf({QByteArray("\x81\xff", 2), "", "", " 0 ", "", "SECRET"});
    dir.write("kotav.ini", ini_with(3));
    dir.write("kotav.dat", index);
    dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"ソ連")}));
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
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        app::InstanceLock lock;
        const char ok = lock.acquire(dir.path()) ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    app::InstanceLock blocked;
    EXPECT_FALSE(blocked.acquire(dir.path()));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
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
    app.form = std::make_unique<app::MainForm>(app.platform, app.store, missing);
    EXPECT_FALSE(app.form->start());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(Exit, AFailedSaveKeepsTheProgramRunningUntilSpaceReturns) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    app.store.bunrui_list.push_back(sj(u8"新しい分類"));
    // A folder where the file should go makes its replacement fail.
    QFile::remove(dir.filePath("bunrui.dat"));
    QDir(dir.path()).mkdir("bunrui.dat");
    const int before = int(app.platform.shownMessages().size());
    app.platform.expectMessage({}, 16, store::app_title());
    app.platform.expectMessage(sj(u8"保存できなかったファイルがあるため、終了を取りやめました。"
                                  u8"\r\n空き容量などを確かめてから、もう一度終了してください。"),
                               16, store::app_title());
    app.main().click("Command6");
    EXPECT_FALSE(app.platform.ended());
    ASSERT_GE(app.platform.shownMessages().size(), size_t(before + 1));
    const QString failure = text::decode(app.platform.shownMessages()[before].text);
    EXPECT_TRUE(failure.contains("bunrui.dat")) << failure.toStdString();
    EXPECT_TRUE(dir.exists("kensaku.dat"));

    QDir(dir.path()).rmdir("bunrui.dat");
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_TRUE(dir.read("bunrui.dat").endsWith(sj(u8"新しい分類") + "\r\n"));
}

// A logout, a shutdown or a signal: what the exit saves is saved, and nothing is asked.
TEST(EndFromOutside, SavesAsTheExitDoesWithoutAsking) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    fake::FakeWindow& w = app.main();
    w.type("Combo2", sj(u8"会議"));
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
    EXPECT_TRUE(line.contains(QStringLiteral("理由: ")) &&
                !line.section(QStringLiteral("理由: "), 1).isEmpty())
        << line.toStdString();
    EXPECT_TRUE(dir.read("kensaku.dat").startsWith(sj(u8"会議") + "\r\n"));
}

} // namespace
