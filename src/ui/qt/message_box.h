#pragma once

#include <QString>

class QWidget;

namespace ui::qt {

inline constexpr auto MESSAGE_BOX_NAME = "MessageBox";
// The object names of the buttons of a question.
inline constexpr auto YES_BUTTON_NAME = "Yes";
inline constexpr auto NO_BUTTON_NAME = "No";

// Shows a modal box with an OK button and waits for it; style is MB_OK or MB_STOP.
void show_message_box(QWidget* parent, const QString& text, int style, const QString& title);

// Asks with "はい" and "いいえ", the warning icon and "いいえ" the default (Escape answers it
// too) and waits; true for "はい".
bool ask_yes_no(QWidget* parent, const QString& text, const QString& title);

} // namespace ui::qt
