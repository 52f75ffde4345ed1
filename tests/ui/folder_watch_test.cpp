#include "ui/qt/folder_watch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A share sends no events: only looking at the file tells that it came, and only while a
// window of the program is active. The file is not there when the watch starts, so no
// event of the local disk's could tell of it either.
TEST(FolderWatchTest, WhereNoEventsComeTheFilesAreLookedAtWhileTheWindowIsActive) {
    for (const FolderEvents events : {FolderEvents::Sent, FolderEvents::NotSent}) {
        const bool polled = events == FolderEvents::NotSent;
        SCOPED_TRACE(polled ? "share" : "local disk");
        QTemporaryDir dir;
        QWidget window;
        show_active(window);
        int changes = 0;
        FolderWatch watch({}, {dir.filePath("kotav.dat")}, events, [&] { ++changes; });
        write(dir.filePath("kotav.dat"), "x\r\n");
        if (polled)
            EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 6000));
        else
            QTest::qWait(4000);
        EXPECT_EQ(changes, polled ? 1 : 0);
    }
}

// The first read after coming back may still come from the share's cache.
TEST(FolderWatchTest, OnAShareAnActivationIsFollowedByASecondLook) {
    QTemporaryDir dir;
    QWidget other;
    show_active(other);
    int changes = 0;
    FolderWatch watch({dir.path()}, {}, FolderEvents::NotSent, [&] { ++changes; });
    QWidget window;
    show_active(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 6000));
}

} // namespace
} // namespace ui::qt::testing
