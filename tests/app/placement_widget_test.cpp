#include "support/qt_app.h"
#include "support/store_dir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using fake::crlf;

QByteArray ini_placed(int top, int left, int height, int width) {
    const auto line = [](int value) { return " " + QByteArray::number(value) + " "; };
    return crlf({"r1", "r2", " 0 ", " 0 ", line(top), line(left), line(height), line(width),
                 "spare0", "", "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8",
                 "spare9"});
}

bool on_a_screen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

// Starts the program on a stored placement and ends it with "終了"; answers where the
// window stood and the placement (state, top, left, height, width) the exit wrote.
struct PlacedRun {
    QRect frame;
    std::vector<int> written;
};

PlacedRun run_placed(int top, int left, int height, int width) {
    fake::StoreDir dir;
    dir.write("kotav.ini", ini_placed(top, left, height, width));
    qt_testing::QtApp app;
    if (!app.start(dir))
        return {};
    QWidget* main = app.main();
    QTest::qWait(50);
    PlacedRun run{main->frameGeometry(), {}};
    QTest::mouseClick(main->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    for (const QByteArray& line : dir.read("kotav.ini").split('\n').mid(3, 5))
        run.written.push_back(line.trimmed().toInt());
    return run;
}

// The state and where the window stood, the stored twips rounded to pixels as they are shown.
std::vector<int> in_pixels(const std::vector<int>& written) {
    std::vector<int> pixels;
    for (const int twips : written)
        pixels.push_back(static_cast<int>(std::lround(twips / 15.0)));
    return pixels;
}

TEST(PlacementWidgets, AWindowStoredOffTheScreenComesBackWhole) {
    struct Case {
        const char* name;
        int top, left, height, width;
    };
    const Case cases[] = {
        {"right of and below the screen", 60000, 80000, 8000, 10500},
        {"left of and above the screen", -3000, -9000, 8000, 10500},
        {"taller than the screen", 0, 0, 60000, 10500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlacedRun run = run_placed(c.top, c.left, c.height, c.width);
        ASSERT_FALSE(run.frame.isEmpty());
        EXPECT_TRUE(on_a_screen(run.frame)) << run.frame.x() << "," << run.frame.y() << " "
                                            << run.frame.width() << "x" << run.frame.height();
        EXPECT_EQ(in_pixels(run.written),
                  (std::vector<int>{0, run.frame.y(), run.frame.x(), run.frame.height(),
                                    run.frame.width()}));
    }
}

TEST(PlacementWidgets, APlacementOnTheScreenIsAppliedUnchanged) {
    const PlacedRun run = run_placed(1500, 750, 7500, 10500);
    EXPECT_EQ(run.frame, QRect(50, 100, 700, 500));
    EXPECT_EQ(run.written, (std::vector<int>{0, 1500, 750, 7500, 10500}));
}

// Twips that are no whole number of pixels (15 twips a pixel) are no change either.
TEST(PlacementWidgets, AnExitAfterNoChangeLeavesTheSettingsFileAsItWas) {
    fake::StoreDir dir;
    // As every save writes it: no password, no first-run placeholder.
    const QByteArray stored = ini_placed(1510, 760, 7000, 10000).replace("spare0\r\n", "\r\n");
    dir.write("kotav.ini", stored);
    dir.write("kotav.dat", {});
    dir.write("bunrui.dat", crlf({"\x91\x53\x95\x94"}));
    dir.write("kensaku.dat", QByteArray("\r\n").repeated(20));
    const QString ini = dir.filePath("kotav.ini");
    const QDateTime long_ago(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(long_ago, QFileDevice::FileModificationTime));
    }
    qt_testing::QtApp app;
    ASSERT_TRUE(app.start(dir));
    QTest::qWait(50);
    QTest::mouseClick(app.main()->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    ASSERT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.ini"), stored);
    EXPECT_EQ(QFileInfo(ini).lastModified(), long_ago);
}

} // namespace
