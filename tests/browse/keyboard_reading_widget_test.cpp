/*
 * Drives the real main window by simulated keys and checks where the focus goes, which memo is
 * current and what the viewer shows. The fixture writes a store of two memos with their bodies,
 * starts the program and activates its window. Key presses name no target and go to whatever has
 * the focus, so the order of steps within a test matters: each one relies on the focus and caret
 * left by the one before.
 */
#include "browse_fixture.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

namespace {

using qt_testing::press;
using qt_testing::type;
using text::sj;

// The real main window on two memos, read with the keyboard alone.
class KeyboardReading : public ::testing::Test {
protected:
    void SetUp() override {
        // The numbers 1 and 2 tie the memos to the two body files written next.
        browse_test::write_store(dir, {{"Work", "first", 1}, {"Work", "second", 2}}, {"Work"});
        dir.write("memo/m0000001.txt", sj(u8"一行目\r\n二行目の文\r\n三行目\r\n"));
        dir.write("memo/m0000002.txt", "other\r\n");
        ASSERT_TRUE(app.start(dir));
        // Qt reports a focus widget only for an active window, so without this the focus checks
        // would see nothing.
        ASSERT_TRUE(app.activate());
        viewer = app.main()->findChild<QPlainTextEdit*>("Text1");
        // The tests use the grid and the viewer without checking again, so a missing one must stop
        // them here.
        ASSERT_TRUE(app.grid() && viewer);
    }

    static QString focused() {
        // With no focus widget the name is empty, so a comparison fails with a readable message
        // instead of a crash.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // Declared before the app, so it is destroyed after it and the folder outlives the program
    // using it.
    fake::StoreDir dir;
    qt_testing::QtApp app;
    // Found in the window and owned by it; the fixture must not delete it.
    QPlainTextEdit* viewer = nullptr;
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(KeyboardReading, TabAndShiftTabLeaveTheListAndTheArrowsMoveBetweenRows) {
    app.clickRow(1);
    ASSERT_EQ(focused(), QStringLiteral("Grid1"));
    press(Qt::Key_Down);
    EXPECT_EQ(app.window().currentRow("Grid1"), 2);
    // The viewer follows the current row without a click or Enter.
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("other"));
    press(Qt::Key_Up);
    EXPECT_EQ(app.window().currentRow("Grid1"), 1);

    press(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focused(), QStringLiteral("Command2"));
    press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("Grid1"));
    press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));
    // Moving the focus out of the list and back must not change the current row.
    EXPECT_EQ(app.window().currentRow("Grid1"), 1);
}

// The list puts its cursor on the first row when Tab reaches it; that row is then the one
// shown, read out and acted on, or a list of one memo could never be read by keyboard.
TEST_F(KeyboardReading, TheRowTheCursorLandsOnWhenTabReachesTheListIsTheCurrentOne) {
    auto* category = app.main()->findChild<QWidget*>("Combo1");
    // Combo1 comes just before the list in the tab order, so one Tab from here reaches it. No row
    // has been clicked yet.
    ASSERT_TRUE(category && qt_testing::click_into(*category));
    press(Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(focused(), QStringLiteral("Grid1"));
    EXPECT_EQ(app.window().currentRow("Grid1"), 1);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("一行目\n二行目の文\n三行目"));
    const QModelIndexList selected = app.grid()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // The window counts rows from 1 and the Qt model from 0, so both checks mean the first memo.
    EXPECT_EQ(selected.first().row(), 0);
}

TEST_F(KeyboardReading, TheViewerIsReadLineByLineAndCopiedFromButNeverChanged) {
    app.clickRow(1);
    const QString body = QStringLiteral("一行目\n二行目の文\n三行目");
    ASSERT_EQ(viewer->toPlainText(), body);
    ASSERT_TRUE(qt_testing::click_into(*viewer));
    press(Qt::Key_Home, {}, Qt::ControlModifier);
    EXPECT_EQ(viewer->textCursor().position(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(viewer->textCursor().blockNumber(), 1);
    press(Qt::Key_End);
    // The second line, 二行目の文, has five characters, so End puts the caret at position 5.
    EXPECT_EQ(viewer->textCursor().positionInBlock(), 5);
    press(Qt::Key_Home, {}, Qt::ShiftModifier);
    EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("二行目の文"));
    // Emptied first, so that text left by something else cannot pass for a successful copy.
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("二行目の文"));
    press(Qt::Key_PageDown);
    // Three lines fit on one page, so Page Down lands on the last block, 2, and Page Up returns to
    // block 0.
    EXPECT_EQ(viewer->textCursor().blockNumber(), 2);
    press(Qt::Key_PageUp);
    EXPECT_EQ(viewer->textCursor().blockNumber(), 0);
    // Selects one character, giving the delete, cut and typing below something they could replace.
    press(Qt::Key_Right, {}, Qt::ShiftModifier);

    // With a selection and the caret inside, no key changes a character.
    type(QStringLiteral("xy"));
    press(Qt::Key_Backspace, QStringLiteral("\b"));
    press(Qt::Key_Delete, QStringLiteral("\x7f"));
    press(Qt::Key_Return, QStringLiteral("\r"));
    press(Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
    // The clipboard was filled by the copy above, so a paste that got through would visibly change
    // the text.
    press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(viewer->toPlainText(), body);
    // The widget separates lines with a single line feed, while the window's text comes back with
    // CR and LF in Shift_JIS.
    EXPECT_EQ(app.window().text("Text1"), sj(u8"一行目\r\n二行目の文\r\n三行目"));
}

// An input method asks the focus widget whether it takes text before it composes.
TEST_F(KeyboardReading, TheViewerTellsAnInputMethodItTakesNoText) {
    app.clickRow(1);
    ASSERT_TRUE(qt_testing::click_into(*viewer));
    QInputMethodQueryEvent query(Qt::ImEnabled);
    // sendEvent delivers at once, so the answer is in the query when it returns. The two checks
    // after it ask by other routes, through the focus object and through the viewer itself, and
    // all must agree.
    QCoreApplication::sendEvent(QApplication::focusWidget(), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    EXPECT_FALSE(QInputMethod::queryFocusObject(Qt::ImEnabled, {}).toBool());
    EXPECT_FALSE(viewer->inputMethodQuery(Qt::ImEnabled).toBool());
}

} // namespace
