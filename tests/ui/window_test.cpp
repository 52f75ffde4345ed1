/*
 * Exercises the Window interface on real Qt widgets, from opening and closing through focus,
 * geometry and resizing to states and captions. Each test creates a window from a small layout,
 * registers its handlers, shows it, and then acts either through Window, as the program would, or
 * on the underlying widget, as a user would. Positions and sizes go through Window in twips and
 * are checked on the widgets in pixels, at 15 twips to the pixel. What the window system answers
 * later is waited for with qWaitFor instead of being read at once.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// GoogleTest builds a new fixture for each test, so no platform is shared between tests. Windows
// are locals of the test body and are gone before the platform is destroyed.
class WindowTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

// Text1 comes second in the list but has tab index 0, ahead of Command1 with 1, so list order and
// tab order differ on purpose for the focus test. No handlers are attached, and the frame decides
// how the window may be closed and resized.
WindowLayout buttons_layout(Frame frame = Frame::Dialog) {
    return dialog_layout({{"Command1", ControlKind::Button, sj(u8"閉じる"), 120, 120, 1200, 375, 1},
                          {"Text1", ControlKind::TextBox, {}, 120, 600, 2400, 300, 0, sj(u8"名前")},
                          {"Label1", ControlKind::Label, sj(u8"名前"), 120, 1000, 900, 255}},
                         frame);
}

TEST_F(WindowTest, ShowModalReturnsOnceAButtonHandlerClosesTheWindow) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    bool loaded = false;
    window->onLoad([&] { loaded = true; });
    window->onClick("Command1", [&] { window->close(); });
    QObject context;
    // Has to be set up before showModal, which does not return until the window is closed; the
    // click is delivered from the event loop running inside that call.
    on_next_modal(&context, [&](QWidget* modal) {
        EXPECT_EQ(modal, qt(*window).widget());
        QTest::mouseClick(child<QPushButton>(*window, "Command1"), Qt::LeftButton);
    });
    window->showModal();
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(no_modal_left());
}

TEST_F(WindowTest, ALoadHandlerThatClosesTheWindowKeepsItFromOpening) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    window->onLoad([&] { window->close(); });
    // Nothing here would close the window later, so if it opened in spite of the handler this call
    // would not return.
    window->showModal();
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(no_modal_left());
}

TEST_F(WindowTest, ACloseRequestWithoutHandlerIsIgnored) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    show_and_wait(*window);
    // Closing the widget stands for the user's close box and is only a request. The close() of
    // Window further down is the program's own and takes effect without a handler.
    qt(*window).widget()->close();
    // The key is sent to the text box, which has to let it through to the window for Escape to
    // count as a request.
    QTest::keyClick(child<QWidget>(*window, "Text1"), Qt::Key_Escape);
    EXPECT_TRUE(window->isOpen());
    window->close();
    EXPECT_FALSE(window->isOpen());
}

TEST_F(WindowTest, CloseRequestsThroughFrameAndEscapeGoToTheHandler) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    int requests = 0;
    window->onCloseRequest([&] { ++requests; });
    show_and_wait(*window);
    qt(*window).widget()->close();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(window->isOpen());
    QTest::keyClick(child<QWidget>(*window, "Text1"), Qt::Key_Escape);
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(window->isOpen());

    // Registering again replaces the earlier handler: the count goes from 2 to 3, where both
    // running would make it 4. This one closes the window from inside the request, which must work
    // while the widget is still handling its close event.
    window->onCloseRequest([&] {
        ++requests;
        window->close();
    });
    qt(*window).widget()->close();
    EXPECT_EQ(requests, 3);
    EXPECT_FALSE(window->isOpen());
}

TEST_F(WindowTest, EscapeDoesNothingWithoutACloseBox) {
    auto window = platform.createWindow(buttons_layout(Frame::NoCloseBox), nullptr);
    int requests = 0;
    window->onCloseRequest([&] { ++requests; });
    show_and_wait(*window);
    QTest::keyClick(child<QWidget>(*window, "Text1"), Qt::Key_Escape);
    // With a close box the same key reaches the handler, as the test before shows, so the frame
    // alone makes the difference.
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(window->isOpen());
    const Qt::WindowFlags flags = qt(*window).widget()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    window->close();
}

TEST_F(WindowTest, EnterInADialogPressesNoButton) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    int clicks = 0;
    window->onClick("Command1", [&] { ++clicks; });
    show_and_wait(*window);
    QTest::keyClick(child<QWidget>(*window, "Text1"), Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    // Qt makes push buttons in a QDialog auto-default, so that Enter in another field would press
    // one, unless this is turned off.
    EXPECT_FALSE(child<QPushButton>(*window, "Command1")->isDefault());
    window->close();
}

TEST_F(WindowTest, TheFirstControlInTabOrderHasTheFocusWhenTheDialogOpens) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    show_and_wait(*window);
    QWidget* text = child<QWidget>(*window, "Text1");
    // Focus arrives with the activation of the window, which may come after it is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(child<QWidget>(*window, "Command1")->hasFocus());
    // From the last control Tab goes round to the first. The label is passed over because it takes
    // no focus.
    QTest::keyClick(child<QWidget>(*window, "Command1"), Qt::Key_Tab);
    EXPECT_TRUE(text->hasFocus());
    EXPECT_EQ(child<QWidget>(*window, "Label1")->focusPolicy(), Qt::NoFocus);
    window->close();
}

TEST_F(WindowTest, ShowModelessLoadsOnceAndRaisesWhenOpen) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    int loads = 0;
    window->onLoad([&] { ++loads; });
    window->showModeless();
    window->showModeless();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(window->isOpen());
    window->close();
    // Loading belongs to each opening, not to the window object: showing it while open leaves the
    // count at 1, opening it again after a close makes it 2.
    window->showModeless();
    EXPECT_EQ(loads, 2);
    window->close();
}

TEST_F(WindowTest, TheClientAreaAndControlsArePlacedInTwips) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    show_and_wait(*window);
    QWidget* frame = qt(*window).widget();
    // 6000 / 15 = 400 and 4000 / 15 = 266.7, rounded to 267. Equal minimum and maximum sizes keep
    // a dialog from being resized.
    EXPECT_EQ(frame->size(), QSize(400, 267));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(child<QWidget>(*window, "Command1")->geometry(), QRect(8, 8, 80, 25));

    // These lie on half pixels: 7.5 twips are 0.5 and 1207.5 are 80.5 pixels. Reading them back
    // unchanged shows that the geometry is not recomputed from the widget's whole pixels, so
    // repeated layouts do not drift.
    const Rect half{7.5, 22.5, 1207.5, 382.5};
    window->setControlGeometry("Command1", half);
    EXPECT_EQ(window->controlGeometry("Command1"), half);
    EXPECT_EQ(window->controlGeometry("Text1"), (Rect{120, 600, 2400, 300}));
    window->close();
}

TEST_F(WindowTest, TheWindowBackgroundShowsBehindLabelsUnlessTheyKeepTheirOwn) {
    WindowLayout layout = buttons_layout();
    layout.controls.push_back(
        {"Label2", ControlKind::Label, sj(u8"別"), 120, 1400, 900, 255, -1, {}, true});
    auto window = platform.createWindow(layout, nullptr);
    const QColor background(200, 220, 240);
    EXPECT_EQ(qt(*window).widget()->palette().color(QPalette::Window), background);
    auto* plain = child<QLabel>(*window, "Label1");
    // A label that does not fill its background lets the window's colour through; Label2, whose
    // last layout value is true, fills itself with the application's colour instead.
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_EQ(plain->palette().color(QPalette::Window), background);
    auto* own = child<QLabel>(*window, "Label2");
    EXPECT_TRUE(own->autoFillBackground());
    EXPECT_EQ(own->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
}

TEST_F(WindowTest, GeometryIsTheOuterFrameInTwips) {
    auto window = platform.createWindow(buttons_layout(Frame::Resizable), nullptr);
    show_and_wait(*window);
    window->move(1500, 750);
    window->resize(7500, 6000);
    QWidget* frame = qt(*window).widget();
    // Move and resize are requests to the window system, so the frame is polled until it has them:
    // 7500 x 6000 twips are 500 x 400 pixels, and 1500, 750 is the point 100, 50, decorations
    // included.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->frameGeometry().size() == QSize(500, 400); }));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return frame->frameGeometry().topLeft() == QPoint(100, 50); }));
    EXPECT_EQ(window->geometry(), (Rect{1500, 750, 7500, 6000}));
    window->close();
}

TEST_F(WindowTest, AnOuterSizeSetBeforeTheWindowOpensIncludesTheFrame) {
    WindowLayout layout = buttons_layout(Frame::Resizable);
    layout.menus = {{"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_end", sj(u8"終了")}}}};
    // Runs once without and once with a menu, as a menu bar takes part of the height inside the
    // same outer size. The trace shows 0 or 1 menus.
    for (const WindowLayout& each : {buttons_layout(Frame::Resizable), layout}) {
        SCOPED_TRACE(each.menus.size());
        auto window = platform.createWindow(each, nullptr);
        // Before the window is shown the thickness of its decorations is not yet known, so the
        // outer size asked for here has to be made good once it is.
        window->move(1500, 750);
        window->resize(7500, 6000);
        show_and_wait(*window);
        QWidget* frame = qt(*window).widget();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return frame->frameGeometry().size() == QSize(500, 400); }));
        EXPECT_EQ(window->geometry(), (Rect{1500, 750, 7500, 6000}));
        window->close();
    }
}

TEST_F(WindowTest, EachResizeRunsTheHandlerWhichMayResizeAgain) {
    auto window = platform.createWindow(buttons_layout(Frame::Resizable), nullptr);
    QWidget* frame = qt(*window).widget();
    int runs = 0;
    window->onResize([&] {
        ++runs;
        const Rect outer = window->geometry();
        // The condition ends the recursion: the resize it asks for runs the handler again, which
        // then finds 4500 and stops.
        if (outer.width < 4500)
            window->resize(4500, outer.height);
    });
    show_and_wait(*window);
    // Showing the window resizes it too, so the runs are counted from here on.
    const int shown = runs;
    EXPECT_GE(shown, 1);
    // 100 pixels of client width are 1500 twips, well under the 4500 the handler insists on. The
    // upper bound below catches a handler and window that keep resizing each other.
    frame->resize(100, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().width == 4500; }));
    EXPECT_GT(runs, shown);
    EXPECT_LT(runs, shown + 10);
    window->close();
}

// A window restored from its icon gets no resize event when its size stayed the same, yet
// the handler skipped the layout while it was minimised.
TEST_F(WindowTest, AMainWindowRestoredFromMinimisedRunsTheResizeHandler) {
    WindowLayout main = buttons_layout(Frame::Resizable);
    main.menus = {{"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_end", sj(u8"終了")}}}};
    auto window = platform.createWindow(main, nullptr);
    int runs = 0;
    window->onResize([&] { ++runs; });
    // Set before showing, so that the window first appears as an icon and the runs counted up to
    // then exclude the restore.
    window->setState(WindowState::Minimised);
    show_and_wait(*window);
    const int minimised = runs;
    window->setState(WindowState::Normal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > minimised; }));
    window->close();
}

TEST_F(WindowTest, StatesCanBeSetAndRead) {
    auto window = platform.createWindow(buttons_layout(Frame::Resizable), nullptr);
    show_and_wait(*window);
    EXPECT_EQ(window->state(), WindowState::Normal);
    window->setState(WindowState::Maximised);
    // Read straight after being set, with no wait between, so state() has to give the new state
    // before the window system has answered.
    EXPECT_EQ(window->state(), WindowState::Maximised);
    window->setState(WindowState::Minimised);
    EXPECT_EQ(window->state(), WindowState::Minimised);
    window->setState(WindowState::Normal);
    EXPECT_EQ(window->state(), WindowState::Normal);
    window->close();
}

TEST_F(WindowTest, CaptionsRoundTripInShiftJis) {
    auto window = platform.createWindow(buttons_layout(), nullptr);
    // The layout's caption is held in Shift_JIS and must reach Qt as Unicode. Going back,
    // caption() has to return the very bytes that were set, here with full-width brackets, kana
    // and ASCII mixed.
    EXPECT_EQ(qt(*window).widget()->windowTitle(), utf8(u8"試験"));
    const QByteArray caption = sj(u8"【綴り丸】Ver.1.6 (12件)");
    window->setCaption(caption);
    EXPECT_EQ(window->caption(), caption);
}

TEST_F(WindowTest, ADialogOpensOverItsOwner) {
    WindowLayout main = buttons_layout(Frame::Resizable);
    main.menus = {{"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_end", sj(u8"終了")}}}};
    auto owner = platform.createWindow(main, nullptr);
    // Declared after the owner and so destroyed before it. This order matters because a Qt parent
    // deletes its child widgets.
    auto dialog = platform.createWindow(buttons_layout(), owner.get());
    // The layout with a menu becomes a QMainWindow, the one with a dialog frame a QDialog.
    EXPECT_NE(qobject_cast<QMainWindow*>(qt(*owner).widget()), nullptr);
    EXPECT_NE(qobject_cast<QDialog*>(qt(*dialog).widget()), nullptr);
    EXPECT_EQ(qt(*dialog).widget()->parentWidget(), qt(*owner).widget());
}

TEST_F(WindowTest, TheMainWindowClientAreaLiesBelowTheMenuBar) {
    WindowLayout main = buttons_layout(Frame::Resizable);
    main.menus = {{"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_end", sj(u8"終了")}}}};
    auto window = platform.createWindow(main, nullptr);
    show_and_wait(*window);
    auto* frame = qobject_cast<QMainWindow*>(qt(*window).widget());
    ASSERT_NE(frame, nullptr);
    // The layout's size is that of the area below the menu bar, so the bar adds to the outer
    // height instead of taking from the controls.
    EXPECT_EQ(frame->centralWidget()->size(), QSize(400, 267));
    EXPECT_EQ(child<QWidget>(*window, "Command1")->parentWidget(), frame->centralWidget());
    EXPECT_GE(frame->centralWidget()->y(), frame->menuBar()->height());

    // Setting the size just read must change nothing. The client height is a rounded 267 pixels,
    // and a conversion that lost a fraction on the way to twips and back would shrink the window
    // by a pixel here.
    window->resize(window->geometry().width, window->geometry().height);
    QTest::qWait(0);
    EXPECT_EQ(frame->centralWidget()->size(), QSize(400, 267));
    window->close();
}

} // namespace
} // namespace ui::qt::testing
