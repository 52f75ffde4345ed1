/*
 * Checks where a stored window rectangle ends up on the screens, in twips. The first test calls
 * ui::fit_on_screens directly with a table of rectangles. The others make a full run on a FakeApp:
 * they write kotav.ini, set up the platform, start, click Command6 and read the placement lines
 * back. The last one turns window positions off, and the stored position then has to survive
 * instead of being fitted.
 */
#include "support/fake_app.h"
#include "ui/fit_on_screens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using ui::Rect;

// A 1280 × 1024 screen and a 1920 × 1080 one to its right, in twips.
const Rect kLeftScreen{0, 0, 19200, 15360};
// Starts where the left screen ends, at 1280 × 15 = 19200, and reaches to 19200 + 28800 = 48000.
const Rect kRightScreen{19200, 0, 28800, 16200};
constexpr ui::Size kMinimum{9450, 6975};

// The size is settled first, at least the minimum and otherwise no larger than the screen, and the
// position is then moved just far enough. On a screen smaller than the minimum the minimum wins,
// so the window starts at the corner and reaches past the edge.
TEST(FitOnScreens, AWindowGoesWhollyOntoAScreen) {
    struct Case {
        const char* name;
        std::vector<Rect> screens;
        Rect window;
        Rect fitted;
    };
    const std::vector<Rect> one{kLeftScreen};
    const std::vector<Rect> two{kLeftScreen, kRightScreen};
    // Over the right edge, left becomes 19200 - 10500 = 8700. A window 3000 wide is first widened
    // to 9450 and so stops at 19200 - 9450 = 9750. Of the straddling windows, the one at 15000 has
    // 4200 on the first screen and 6300 on the second, so it moves to 19200; the one at 12000 has
    // 7200 and 3300 and goes back to 8700.
    const Case cases[] = {
        {"on the screen", one, {3000, 1500, 10500, 8000}, {3000, 1500, 10500, 8000}},
        {"filling the screen exactly", one, kLeftScreen, kLeftScreen},
        {"far right of and below it", one, {80000, 60000, 10500, 8000}, {8700, 7360, 10500, 8000}},
        {"over its right edge", one, {15000, 1500, 10500, 8000}, {8700, 1500, 10500, 8000}},
        {"left of and above it", one, {-9000, -3000, 10500, 8000}, {0, 0, 10500, 8000}},
        {"larger than the screen", one, {-1000, 500, 30000, 20000}, kLeftScreen},
        {"below the minimum size, held to it at the edge",
         one,
         {15000, 12000, 3000, 3000},
         {9750, 8385, 9450, 6975}},
        {"a screen smaller than the minimum size",
         {{0, 0, 7500, 6000}},
         {3000, 3000, 10500, 8000},
         {0, 0, 9450, 6975}},
        {"on the second of two screens",
         two,
         {25000, 3000, 10500, 8000},
         {25000, 3000, 10500, 8000}},
        {"straddling two, mostly on the second",
         two,
         {15000, 1500, 10500, 8000},
         {19200, 1500, 10500, 8000}},
        {"straddling two, mostly on the first",
         two,
         {12000, 1500, 10500, 8000},
         {8700, 1500, 10500, 8000}},
        {"beyond the second, nearest to it",
         two,
         {60000, 3000, 10500, 8000},
         {37500, 3000, 10500, 8000}},
        {"below the first, off both", two, {2000, 40000, 10500, 8000}, {2000, 7360, 10500, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect fitted = ui::fit_on_screens(c.window, c.screens, kMinimum);
        EXPECT_EQ(fitted, c.fitted)
            << fitted.left << "," << fitted.top << " " << fitted.width << "x" << fitted.height;
    }
}

// The file holds top before left and height before width, the other way round from Rect.
QByteArray ini_placed(const Rect& r) {
    // QByteArray::number gives a double six significant digits, so whole values up to 999999 are
    // written without an exponent.
    const auto line = [](double value) { return " " + QByteArray::number(value) + " "; };
    return crlf({"r1", "r2", " 0 ", " 0 ", line(r.top), line(r.left), line(r.height), line(r.width),
                 "spare0", "", "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8",
                 "spare9"});
}

// Lines 4 to 8: state, top, left, height, width.
QList<QByteArray> placement_lines(const QByteArray& ini) {
    // Each line keeps its carriage return, which the comparisons have to allow for.
    return ini.split('\n').mid(3, 5);
}

TEST(StartUpPlacement, AWindowSavedOffTheScreensStartsOnOneAndExitWritesWhereItIs) {
    struct Case {
        const char* name;
        Rect saved;
        Rect shown;
    };
    // The saved window lies beyond both screens and goes to the far corner of the nearer one:
    // 48000 - 10500 = 37500 and 16200 - 8000 = 8200.
    const Case cases[] = {
        {"off both screens", {90000, 70000, 10500, 8000}, {37500, 8200, 10500, 8000}},
        {"on the second screen", {25000, 3000, 10500, 8000}, {25000, 3000, 10500, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        dir.write("kotav.ini", ini_placed(c.saved));
        fake::FakeApp app;
        // Set before the start, because the window is placed during it.
        app.platform.setScreenAreas({kLeftScreen, kRightScreen});
        ASSERT_TRUE(app.start(dir));
        EXPECT_EQ(app.main().geometry(), c.shown);
        app.main().click("Command6");
        EXPECT_EQ(placement_lines(dir.read("kotav.ini")), placement_lines(ini_placed(c.shown)));
    }
}

// A desktop that gives no positions: the position read is written back, whatever the state
// and whatever screen it lies on, and only the size and the state come from the window.
TEST(StartUpPlacement, WithoutPositionsTheStoredPositionSurvivesTheRun) {
    struct Case {
        const char* name;
        QByteArray state;
        Rect saved;
    };
    const Case cases[] = {
        {"maximised", " 2 ", {3000, 1500, 10500, 8000}},
        {"normal, off both screens", " 0 ", {90000, 70000, 10500, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        QList<QByteArray> lines = ini_placed(c.saved).split('\n');
        // Index 3 is the state line. The split took away only the line feed, so the carriage
        // return has to be put back.
        lines[3] = c.state + "\r";
        dir.write("kotav.ini", lines.join('\n'));
        fake::FakeApp app;
        app.platform.setPlacesWindows(false);
        app.platform.setScreenAreas({kLeftScreen, kRightScreen});
        ASSERT_TRUE(app.start(dir));
        app.main().click("Command6");
        const QList<QByteArray> written = placement_lines(dir.read("kotav.ini"));
        ASSERT_EQ(written.size(), 5);
        EXPECT_EQ(written[0], c.state + "\r");
        EXPECT_EQ(written[1].trimmed().toDouble(), c.saved.top);
        EXPECT_EQ(written[2].trimmed().toDouble(), c.saved.left);
        // The size is compared with the window and not with the saved one, since a maximised
        // window need not have the stored size.
        EXPECT_EQ(written[3].trimmed().toDouble(), app.main().geometry().height);
        EXPECT_EQ(written[4].trimmed().toDouble(), app.main().geometry().width);
    }
}

} // namespace
