/*
 * Ends the program from inside a modal dialog and checks what is left. A zero timer does the work
 * once the event loop runs: it shows the main window, arms a callback for the next modal widget
 * and opens the dialog, whose own loop then runs that callback. Afterwards the closed windows are
 * clicked, resized and shown again, and the counter shared by their handlers must stay at zero.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

TEST(EndProgramTest, EndingDuringAModalDialogEndsEveryLoopAndSilencesAllHandlers) {
    QtPlatform platform;
    WindowLayout mainLayout = dialog_layout(
        {{"Command1", ControlKind::Button, sj(u8"終了"), 0, 0, 900, 375, 0}}, Frame::Resizable);
    mainLayout.menus = {{"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_end", sj(u8"終了")}}}};
    auto main = platform.createWindow(mainLayout, nullptr);
    auto dialog = platform.createWindow(
        dialog_layout({{"Command1", ControlKind::Button, sj(u8"OK"), 0, 0, 900, 375, 0}}),
        main.get());
    int handled = 0;
    for (Window* window : {main.get(), dialog.get()}) {
        window->onClick("Command1", [&] { ++handled; });
        window->onCloseRequest([&] { ++handled; });
        window->onResize([&] { ++handled; });
    }
    dialog->onLoad([&] { ++handled; });

    QObject context;
    bool modalReturned = false;
    QTimer::singleShot(0, &context, [&] {
        main->showModeless();
        // Armed before showModal(), which does not return until the dialog has ended.
        on_next_modal(&context, [&](QWidget* modal) {
            EXPECT_EQ(modal, qt(*dialog).widget());
            platform.endProgram();
        });
        dialog->showModal();
        modalReturned = true;
    });
    handled = 0;
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(modalReturned);
    EXPECT_FALSE(main->isOpen());
    EXPECT_FALSE(dialog->isOpen());

    // What ran up to the end of the program is not judged; the count that matters starts here.
    handled = 0;
    QTest::mouseClick(child<QPushButton>(*main, "Command1"), Qt::LeftButton);
    qt(*main).widget()->close();
    qt(*main).widget()->resize(300, 300);
    dialog->showModal();
    dialog->showModeless();
    platform.messageBox(sj(u8"表示"), MB_STOP, {});
    EXPECT_EQ(handled, 0);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_TRUE(no_modal_left());
}

} // namespace
} // namespace ui::qt::testing
