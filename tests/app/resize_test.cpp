#include "support/fake_app.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* control;
    ui::Rect geometry;
};

void expect_layout(fake::FakeWindow& w, double dW, double dH) {
    const std::vector<Expected> expected{
        {"Label2", {180, 120, 480, 270}},
        {"Combo1", {720, 60, 2175, 390}},
        {"Label1", {3420, 120, 1140, 270}},
        {"Combo2", {4620, 60, 3435 + dW, 390}},
        {"Command1", {8280 + dW, 60, 855, 375}},
        {"Grid1", {0, 540, 9315 + dW, 2895 + dH / 2}},
        {"Text1", {0, 3480 + dH / 2, 9315 + dW, 2295 + dH / 2}},
        {"Command2", {3600 + dW, 5820 + dH, 975, 375}},
        {"Command3", {4920 + dW, 5820 + dH, 975, 375}},
        {"Command4", {5940 + dW, 5820 + dH, 975, 375}},
        {"Command5", {6960 + dW, 5820 + dH, 975, 375}},
        {"Command6", {8280 + dW, 5820 + dH, 975, 375}},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(w.controlGeometry(e.control), e.geometry) << e.control << " " << dW << " " << dH;
    EXPECT_EQ(w.columnWidth("Grid1", 0), 1500);
    EXPECT_EQ(w.columnWidth("Grid1", 1), 1000);
    EXPECT_EQ(w.columnWidth("Grid1", 2), 6515 + dW);
}

TEST(Resize, ControlsFollowTheRightAndBottomEdges) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    fake::FakeWindow& w = app.main();
    expect_layout(w, 0, 0);
    w.resize(9450 + 1000, 6975 + 1000);
    expect_layout(w, 1000, 1000);
    w.resize(9450 + 333, 6975 + 333);
    expect_layout(w, 333, 333);
}

TEST(Resize, TooSmallSnapsBackToTheMinimum) {
    struct Case {
        double width;
        double height;
    };
    for (const Case& c : {Case{8000, 8000}, Case{10450, 5000}, Case{100, 100}, Case{10450, 540}}) {
        fake::StoreDir dir;
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        fake::FakeWindow& w = app.main();
        w.resize(c.width, c.height);
        const ui::Rect outer = w.geometry();
        EXPECT_EQ(outer.width, std::max(9450.0, c.width)) << c.width << "x" << c.height;
        EXPECT_EQ(outer.height, std::max(6975.0, c.height)) << c.width << "x" << c.height;
        expect_layout(w, outer.width - 9450, outer.height - 6975);
    }
}

TEST(Resize, MinimisedChangesNothing) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    fake::FakeWindow& w = app.main();
    w.setState(ui::WindowState::Minimised);
    w.resize(2000, 2000);
    w.setState(ui::WindowState::Normal);
    expect_layout(w, 0, 0);
}

} // namespace
