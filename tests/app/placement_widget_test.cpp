#include "support/qt_app.h"
#include "support/store_dir.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using fake::crlf;

QByteArray ini_placed(int top, int left, int height, int width) {
    const auto line = [](int value) { return " " + QByteArray::number(value) + " "; };
    return crlf({"r1", "r2", " 0 ", " 0 ", line(top), line(left), line(height), line(width),
                 "spare0", "", "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8",
                 "spare9"});
}

const QDateTime kLongAgo(QDate(2020, 1, 2), QTime(3, 4, 5));

// The frame has to lie whole within the available area of a single screen; one that straddles two
// does not count.
bool on_a_screen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

// Starts the program on a stored placement and ends it with "終了"; answers where the
// window stood and the placement (state, top, left, height, width) the exit wrote.
struct PlacedRun {
    // Stays empty when the program did not start, which the callers notice through their checks on
    // it.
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
    // Lets the event loop handle what showing the window has queued, so that the frame is read
    // after it has settled.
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
    // 750 / 15 = 50 and 1500 / 15 = 100 give the corner, 10500 / 15 = 700 and 7500 / 15 = 500 the
    // size.
    EXPECT_EQ(run.frame, QRect(50, 100, 700, 500));
    EXPECT_EQ(run.written, (std::vector<int>{0, 1500, 750, 7500, 10500}));
}

// Twips that are no whole number of pixels (15 twips a pixel) are no change either.
// The settings file after a start and an end with nothing done; the desktop's font may grow
// meanwhile, which makes the window larger on the screen but the same in twips.
struct Untouched {
    QByteArray bytes;
    QDateTime modified;
    // The window's width on the screen at the start and at the end, in pixels.
    int startWidth = 0;
    int endWidth = 0;
};

Untouched start_and_end(const QByteArray& stored, const std::optional<QFont>& desktopFont) {
    fake::StoreDir dir;
    dir.write("kotav.ini", stored);
    dir.write("kotav.dat", {});
    dir.write("bunrui.dat", crlf({"\x91\x53\x95\x94"}));
    dir.write("kensaku.dat", QByteArray("\r\n").repeated(20));
    const QString ini = dir.filePath("kotav.ini");
    {
        QFile file(ini);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(kLongAgo, QFileDevice::FileModificationTime))
            return {};
    }
    const QFont before = QApplication::font();
    qt_testing::QtApp app;
    if (!app.start(dir))
        return {};
    const int startWidth = app.main()->width();
    if (desktopFont)
        QApplication::setFont(*desktopFont);
    QTest::qWait(50);
    const int endWidth = app.main()->width();
    QTest::mouseClick(app.main()->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    QApplication::setFont(before);
    if (!app.platform.ended())
        return {};
    return {dir.read("kotav.ini"), QFileInfo(ini).lastModified(), startWidth, endWidth};
}

// Twips that are no whole number of pixels (15 twips a pixel) are no change either.
TEST(PlacementWidgets, AnExitAfterNoChangeLeavesTheSettingsFileAsItWas) {
    // As every save writes it: no password, no first-run placeholder.
    const QByteArray stored = ini_placed(1510, 760, 7000, 10000).replace("spare0\r\n", "\r\n");
    QFont larger = QApplication::font();
    larger.setPointSize(larger.pointSize() * 3 / 2);
    for (const std::optional<QFont>& font : {std::optional<QFont>(), std::optional(larger)}) {
        SCOPED_TRACE(font ? "a larger font after the start" : "the program's font");
        const Untouched after = start_and_end(stored, font);
        EXPECT_EQ(after.bytes, stored);
        EXPECT_EQ(after.modified, kLongAgo);
        if (font) {
            EXPECT_GT(after.endWidth, after.startWidth);
        }
    }
}

} // namespace
