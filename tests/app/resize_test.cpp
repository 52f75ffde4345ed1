/*
 * Resizes the app's fake window and checks that the controls follow its right and bottom edges by
 * fixed shares. The fixture starts the app and records the outer rectangle, the control rectangles
 * and the list's column widths; after a resize the tests compare against that snapshot. Growth
 * therefore counts from the start, never from the resize before.
 */
#include "support/fake_app.h"
#include "support/layout_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// How far each edge of a control moves with the window's right and bottom edges: 0 stays,
// 1 follows, 0.5 goes half the way (the list and the viewer share the added height).
struct Follows {
    const char* control;
    double left, right, top, bottom;
};

// With 1000 twips of added height the bottom of Grid1 and the top of Text1 both go down by 500, so
// the gap between them stays the same.
const Follows kFollows[] = {
    {"Label2", 0, 0, 0, 0},   {"Combo1", 0, 0, 0, 0},   {"Label1", 0, 0, 0, 0},
    {"Combo2", 0, 1, 0, 0},   {"Command1", 1, 1, 0, 0}, {"Grid1", 0, 1, 0, 0.5},
    {"Text1", 0, 1, 0.5, 1},  {"Command2", 1, 1, 1, 1}, {"Command3", 1, 1, 1, 1},
    {"Command4", 1, 1, 1, 1}, {"Command5", 1, 1, 1, 1}, {"Command6", 1, 1, 1, 1},
    {"Check1", 0, 0, 1, 1},   {"Label3", 0, 0, 1, 1},
};

class Resize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start(dir));
        start_outer = main().geometry();
        for (const fake::Placed& c : fake::placed(main(), main().layout()))
            start[c.name] = c.rect;
        for (int column = 0; column < 3; ++column)
            start_columns[column] = main().columnWidth("Grid1", column);
    }
    fake::FakeWindow& main() { return app.main(); }

    // The window as it is now against the window as it started.
    void expect_following_edges() {
        const ui::Rect outer = main().geometry();
        const double dW = outer.width - start_outer.width;
        const double dH = outer.height - start_outer.height;
        SCOPED_TRACE(std::to_string(dW) + " x " + std::to_string(dH) + " twips larger");
        fake::expect_inside_and_apart(fake::placed(main(), main().layout()),
                                      main().layout().clientWidth + dW,
                                      main().layout().clientHeight + dH);
        for (const Follows& f : kFollows) {
            // at() throws for a name the layout did not place, so a wrong row in the table fails
            // instead of being compared with an empty rectangle.
            const ui::Rect was = start.at(f.control);
            const ui::Rect is = main().controlGeometry(f.control);
            EXPECT_EQ(is.left, was.left + f.left * dW) << f.control;
            EXPECT_EQ(is.left + is.width, was.left + was.width + f.right * dW) << f.control;
            EXPECT_EQ(is.top, was.top + f.top * dH) << f.control;
            EXPECT_EQ(is.top + is.height, was.top + was.height + f.bottom * dH) << f.control;
        }
        // The title column takes the width the list gains; the others keep theirs.
        EXPECT_EQ(main().columnWidth("Grid1", 0), start_columns[0]);
        EXPECT_EQ(main().columnWidth("Grid1", 1), start_columns[1]);
        EXPECT_EQ(main().columnWidth("Grid1", 2), start_columns[2] + dW);
    }

    // Declared before app, so the folder object outlives the program working in it: members are
    // destroyed in reverse order.
    fake::StoreDir dir;
    fake::FakeApp app;
    ui::Rect start_outer;
    std::map<std::string, ui::Rect> start;
    double start_columns[3] = {};
};

TEST_F(Resize, ControlsFollowTheRightAndBottomEdges) {
    // An odd growth such as 333 gives half shares of 166.5, which a double holds exactly, so the
    // comparisons need no tolerance.
    for (const auto& [dW, dH] : {std::pair{1000.0, 1000.0}, {333.0, 333.0}, {15.0, 2400.0}}) {
        main().resize(start_outer.width + dW, start_outer.height + dH);
        expect_following_edges();
    }
}

TEST_F(Resize, TooSmallSnapsBackToTheMinimum) {
    struct Case {
        double width;
        double height;
    };
    // Width and height are limited separately: 8000 x 8000 becomes 9450 x 8000, and 10450 x 5000
    // becomes 10450 x 6975.
    for (const Case& c : {Case{8000, 8000}, Case{10450, 5000}, Case{100, 100}, Case{10450, 540}}) {
        main().resize(c.width, c.height);
        const ui::Rect outer = main().geometry();
        EXPECT_EQ(outer.width, std::max(9450.0, c.width)) << c.width << "x" << c.height;
        EXPECT_EQ(outer.height, std::max(6975.0, c.height)) << c.width << "x" << c.height;
        expect_following_edges();
    }
}

TEST_F(Resize, MinimisedChangesNothing) {
    main().setState(ui::WindowState::Minimised);
    main().resize(2000, 2000);
    main().setState(ui::WindowState::Normal);
    for (const Follows& f : kFollows)
        EXPECT_EQ(main().controlGeometry(f.control), start.at(f.control)) << f.control;
}

} // namespace
