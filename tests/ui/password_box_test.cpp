/*
 * Drives one password box through a list of edits and checks after each that the program reads the
 * right password while the widget's own text is a row of asterisks. The edits share one window and
 * run in order, so each expected password builds on the one before it, and an edit added or moved
 * changes what the later ones must expect.
 */
#include "ui_test_support.h"

#include "text/sjis.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

struct Edit {
    const char* what;
    std::function<void(QLineEdit&)> act;
    QByteArray text; // the password as the program reads it
};

void key(QLineEdit& box, Qt::Key key, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, &box, key, text, modifiers);
}

// A password box edits as any box does, while it holds nothing but an asterisk for each
// character of the password.
TEST(PasswordBoxTest, EditsReachThePasswordAndTheBoxHoldsOnlyAsterisks) {
    QtPlatform platform;
    auto window = platform.createWindow(
        dialog_layout({{"Text1", ControlKind::PasswordBox, {}, 0, 0, 3000, 300, 0}}), nullptr);
    show_and_wait(*window);
    auto* box = child<QLineEdit>(*window, "Text1");
    box->setFocus();
    const std::vector<Edit> edits{
        {"set by the program", [&](QLineEdit&) { window->setText("Text1", "abc"); }, "abc"},
        {"committed over the character before the caret",
         [](QLineEdit& b) {
             // From "abc" with the caret at 1, the commit replaces one character starting one
             // before the caret, so 秘 takes the place of a.
             b.setCursorPosition(1);
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("秘"), -1, 1);
             QApplication::sendEvent(&b, &commit);
         },
         sj(u8"秘bc")},
        {"dropped at the start",
         [](QLineEdit& b) {
             QMimeData data;
             data.setText(QStringLiteral("xy"));
             const QPoint at(1, b.height() / 2);
             // QApplication passes a drop on to the widget that took the drag enter before it, so
             // a drop sent alone would not arrive.
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&b, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&b, &drop);
         },
         sj(u8"xy秘bc")},
        {"typed over a selection",
         [](QLineEdit& b) {
             // Start 2 and length 2 take 秘b out of xy秘bc, and Z comes in for both.
             b.setSelection(2, 2);
             key(b, Qt::Key_Z, QStringLiteral("Z"));
         },
         "xyZc"},
        {"undo, which could only guess",
         [](QLineEdit& b) { key(b, Qt::Key_Z, {}, Qt::ControlModifier); }, "xyZc"},
        {"backspace", [](QLineEdit& b) { key(b, Qt::Key_Backspace, QStringLiteral("\b")); }, "xyc"},
        {"delete",
         [](QLineEdit& b) {
             b.setCursorPosition(0);
             key(b, Qt::Key_Delete, QStringLiteral("\x7f"));
         },
         "yc"},
        {"selected to the start and deleted",
         [](QLineEdit& b) {
             // From yc the caret goes to the end and back to 1; Shift+Home then selects the y,
             // which Delete removes.
             key(b, Qt::Key_End);
             key(b, Qt::Key_Left);
             key(b, Qt::Key_Home, {}, Qt::ShiftModifier);
             key(b, Qt::Key_Delete, QStringLiteral("\x7f"));
         },
         "c"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        e.act(*box);
        EXPECT_EQ(window->text("Text1"), e.text);
        // An asterisk stands for a character, not a byte: 秘bc is four bytes in code page 932 but
        // shows three asterisks.
        EXPECT_EQ(box->text(), QString(text::decode(e.text).size(), QLatin1Char('*')));
        EXPECT_EQ(box->displayText(), box->text()) << "shown as '*', not the style's mask";
    }
    window->close();
}

} // namespace
} // namespace ui::qt::testing
