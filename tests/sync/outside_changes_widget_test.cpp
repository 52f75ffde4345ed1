/*
 * Runs the real application on a store folder and changes the folder's files behind its back, as a
 * sync engine would. Tests start from a store written by the fixture, swap files in place, then
 * either let the event loop run until the grid follows or use the exit button straight away. What
 * counts afterwards is the bytes on disk: records, bodies, categories and password from outside
 * must survive, and an exit with nothing to save must leave the files untouched.
 */
#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "support/store_dir.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// As a sync engine writes a file that came from the other machine: beside the old one
// under a name of its own, then renamed over it.
void replace_from_outside(const fake::StoreDir& dir, const QString& name, const QByteArray& bytes) {
    // The temporary file goes into the target's own folder, also for names such as
    // memo/m0000002.txt, so that the rename never has to cross file systems.
    const QFileInfo target(dir.filePath(name));
    const QString beside =
        target.dir().filePath(QStringLiteral(".syncthing.%1.tmp").arg(target.fileName()));
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    // QFile::rename refuses to overwrite an existing file; std::rename replaces it on Unix in one
    // step, so a reader finds the old content or the new, never half of it.
    ASSERT_EQ(std::rename(QFile::encodeName(beside).constData(),
                          QFile::encodeName(target.filePath()).constData()),
              0);
}

const QByteArray FIRST =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"会議"), 1, "26/12/01 10:00:00");
const QByteArray SECOND =
    index_record("2026/12/20", sj(u8"仕事"), sj(u8"出張の予定"), 2, "26/12/20 09:00:00");

class OutsideChanges : public ::testing::Test {
protected:
    void start(const QByteArray& index, std::initializer_list<std::pair<int, QByteArray>> bodies) {
        fake::write_memo_folder(dir, index, {sj(u8"全部"), sj(u8"仕事")}, bodies);
        // The number of bodies doubles as the last memo number handed out, so bodies have to be
        // numbered from 1 without gaps: two bodies give a counter of 2.
        dir.write("kotav.ini", sync_test::settings_file(bodies.size()));
        ASSERT_TRUE(app.start(dir));
    }
    int rows() { return app.grid()->model()->rowCount(); }
    // Rows are counted from 1 here and from 0 in the model, so title(2) reads model row 1; column
    // 2 holds the title.
    QString title(int row) { return app.grid()->model()->index(row - 1, 2).data().toString(); }
    // Returns void because gtest's ASSERT macros can only be used in a function that returns
    // nothing.
    void click(QWidget& parent, const char* button) {
        auto* found = parent.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(found) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    void exit() {
        click(*app.main(), "Command6");
        ASSERT_TRUE(app.platform.ended());
    }

    // Declared before app, so that app is destroyed first, while the folder object it was started
    // on still exists.
    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(OutsideChanges, AMemoAddedOutsideIsListedWithoutAnyUserAction) {
    start(FIRST, {{1, sj(u8"議題")}});
    // The body arrives before the index that names it, so the index on disk never lists memo 2
    // without its text.
    replace_from_outside(dir, "memo/m0000002.txt", sj(u8"切符を買う\r\n"));
    replace_from_outside(dir, "kotav.dat", FIRST + SECOND);
    // Waiting runs the event loop, which lets the program notice the change; it ends as soon as
    // the row appears, and 10 seconds is only the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }, 10000));
    EXPECT_EQ(title(2), QStringLiteral("出張の予定"));
    EXPECT_EQ(app.main()->windowTitle(), QStringLiteral("【綴り丸】Ver.1.6 (2件)"));
}

// The number the other machine handed out is taken: the new memo goes above it, and the
// memo from outside stays in the index with its body.
TEST_F(OutsideChanges, RegisteringWhileAMemoArrivesKeepsBothUnderNumbersOfTheirOwn) {
    start(FIRST, {{1, sj(u8"議題")}});
    // Set up before the click on Command5 below, since the steps have to be ready when the dialog
    // opens. They run while it is open, with the program's counter still at 1 from the start.
    qt_testing::when_modal("F_kinyu", [&](QWidget& dialog) {
        replace_from_outside(dir, "memo/m0000002.txt", sj(u8"切符を買う\r\n"));
        replace_from_outside(dir, "kotav.dat", FIRST + SECOND);
        // Gives the program time to notice the new files while the dialog is still open, before
        // the memo is filled in and registered.
        QTest::qWait(600);
        auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("Text3"));
        auto* body = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        ASSERT_TRUE(title && body);
        ASSERT_TRUE(qt_testing::click_into(*title));
        qt_testing::commit(QStringLiteral("買い物"));
        ASSERT_TRUE(qt_testing::click_into(*body));
        qt_testing::commit(QStringLiteral("牛乳"));
        click(dialog, "Command1");
    });
    click(*app.main(), "Command5");
    const QByteArray index = dir.read("kotav.dat");
    EXPECT_TRUE(index.startsWith(FIRST + SECOND)) << index.constData();
    // Memo 1 was there and 2 came from outside, so the new one must get 3, not the 2 that the
    // counter read at the start would give.
    EXPECT_TRUE(index.contains(crlf({sj(u8"買い物"), " 3 "}))) << index.constData();
    EXPECT_EQ(dir.read("memo/m0000002.txt"), sj(u8"切符を買う\r\n"));
    EXPECT_EQ(dir.read("memo/m0000003.txt"), sj(u8"牛乳\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 3; }));
}

TEST_F(OutsideChanges, TheExitKeepsACategoryAndAPasswordSetOutside) {
    start(FIRST, {{1, sj(u8"議題")}});
    const QByteArray hash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo";
    replace_from_outside(dir, "bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    replace_from_outside(dir, "kotav.ini", sync_test::settings_file(1, hash));
    // At once: the exit itself looks at what is on disk, before any watch has told.
    exit();
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    // The password is the ninth line of settings_file, index 8 after the split; splitting at LF
    // leaves the CR at its end.
    EXPECT_EQ(dir.read("kotav.ini").split('\n').at(8), hash + "\r");
}

TEST_F(OutsideChanges, AMemoDeletedOutsideStaysDeletedAfterTheExit) {
    start(FIRST + SECOND, {{1, sj(u8"議題")}, {2, sj(u8"切符")}});
    replace_from_outside(dir, "kotav.dat", FIRST);
    // The program has to take in the deletion first; the exit must then not write the second
    // record back from memory.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }, 10000));
    exit();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST);
}

TEST_F(OutsideChanges, AnExitWithNoChangeWritesNoFile) {
    start(FIRST, {{1, sj(u8"議題")}});
    // The placement as this window reports it, so that only a change would differ.
    exit();
    // The first window is gone before a second program starts on the same folder.
    app.form.reset();
    const QStringList files{"kotav.ini", "kotav.dat", "bunrui.dat", "kensaku.dat"};
    // Thirty days back, so that any write during the second run moves the time visibly, however
    // coarse the file system's clock is.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    std::map<QString, QDateTime> before;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        // Read back instead of using old itself, since the file system may store the time less
        // precisely than it was set.
        before[name] = QFileInfo(file).lastModified();
    }
    qt_testing::QtApp again;
    ASSERT_TRUE(again.start(dir));
    auto* end = again.main()->findChild<QPushButton*>(QStringLiteral("Command6"));
    ASSERT_TRUE(end);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(again.platform.ended());
    for (const QString& name : files)
        EXPECT_EQ(QFileInfo(dir.filePath(name)).lastModified(), before[name]) << name.toStdString();
}

} // namespace
