#include "support/qt_app.h"
#include "support/store_dir.h"
#include "ui/qt/desktop.h"

#include <QMoveEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using fake::crlf;

// A desktop made up for the test. Its frame appears only once the window is on the screen,
// as an X11 window manager's and Qt's own Wayland decoration do, and it may keep where
// windows stand to itself, as Wayland does.
struct MadeUpDesktop {
    QMargins frame;
    bool placesWindows = true;
    std::shared_ptr<bool> framed = std::make_shared<bool>(false);

    ui::qt::Desktop desktop() const {
        return {placesWindows, [frame = frame, framed = framed](const QWidget&) {
                    return *framed ? frame : QMargins();
                }};
    }
};

QByteArray ini_placed(const std::vector<int>& placement) {
    QList<QByteArray> lines{"r1", "r2", " 0 "};
    for (int value : placement)
        lines.push_back(" " + QByteArray::number(value) + " ");
    lines << "spare0"
          << ""
          << "spare2"
          << "spare3"
          << "spare4"
          << "spare5"
          << "spare6"
          << "spare7"
          << "spare8"
          << "spare9";
    return lines.join("\r\n") + "\r\n";
}

// Lines 4 to 8 of the settings file: state, top, left, height, width.
std::vector<int> placement_in(const fake::StoreDir& dir) {
    std::vector<int> placement;
    for (const QByteArray& line : dir.read("kotav.ini").split('\n').mid(3, 5))
        placement.push_back(line.trimmed().toInt());
    return placement;
}

// One run of the program on dir: the desktop frames the window once it is shown, and the
// user ends the program with "終了" without having touched the window.
void run_once(const fake::StoreDir& dir, const MadeUpDesktop& made_up) {
    *made_up.framed = false;
    qt_testing::QtApp app(made_up.desktop());
    ASSERT_TRUE(app.start(dir));
    QWidget* main = app.main();
    const QSize before = main->size();
    *made_up.framed = true;
    QMoveEvent framed(main->pos(), main->pos());
    QCoreApplication::sendEvent(main, &framed);
    if (main->windowState() == Qt::WindowNoState) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == before.shrunkBy(made_up.frame); }))
            << "the frame is taken from the size asked for";
    }
    // The list ends one pixel short of the client area's right edge, whatever the frame.
    const auto* grid = main->findChild<QTableView*>("Grid1");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return grid->geometry().right() == grid->parentWidget()->width() - 2; }));
    QTest::mouseClick(main->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    EXPECT_TRUE(app.platform.ended());
}

TEST(DesktopPlacement, ThreeStartsWithoutAResizeKeepTheStoredPlacement) {
    struct Case {
        const char* name;
        QMargins frame;
    };
    const Case cases[] = {
        {"a window manager's frame", {1, 20, 1, 5}},
        {"Qt's Wayland decoration", {3, 30, 3, 3}},
        {"no frame at all", {}},
    };
    const std::vector<int> stored{0, 1500, 750, 7500, 10500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        dir.write("kotav.ini", ini_placed(stored));
        const MadeUpDesktop made_up{c.frame};
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            run_once(dir, made_up);
            EXPECT_EQ(placement_in(dir), stored);
        }
    }
}

// Wayland tells a window neither where it stands nor lets it choose: the position read at
// start-up is written back, for the next run on a desktop that uses it.
TEST(DesktopPlacement, WithoutPositionsTheStoredPositionIsWrittenBackAsRead) {
    struct Case {
        const char* name;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {"maximised", {2, 1500, 750, 7500, 10500}},
        {"normal, off every screen", {0, 60000, 80000, 7500, 10500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        dir.write("kotav.ini", ini_placed(c.stored));
        const MadeUpDesktop made_up{{3, 30, 3, 3}, false};
        run_once(dir, made_up);
        const std::vector<int> written = placement_in(dir);
        ASSERT_EQ(written.size(), 5u);
        EXPECT_EQ(written[0], c.stored[0]);
        EXPECT_EQ(written[1], c.stored[1]);
        EXPECT_EQ(written[2], c.stored[2]);
        if (c.stored[0] == 0)
            EXPECT_EQ(std::vector<int>(written.begin() + 3, written.end()),
                      std::vector<int>(c.stored.begin() + 3, c.stored.end()));
        else
            EXPECT_GT(written[4], c.stored[4]) << "the maximised size, from the window";
    }
}

} // namespace
