#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

// Input as the window system delivers it: a click into a control, then keys and input method
// commits to whatever widget has the focus.
namespace qt_testing {

// Clicks into the control at the point (its centre when none) and waits until it has the
// focus, or the widget that keeps the focus for it (an editable combo box for its line edit).
bool click_into(QWidget& control, QPoint at = {});

void type(const QString& text);
void press(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// What an input method hands over once the user has chosen the characters.
void commit(const QString& text);

} // namespace qt_testing
