#pragma once

#include <QString>

class QWidget;

namespace ui::qt {

inline constexpr auto MESSAGE_BOX_NAME = "MessageBox";

// Shows a modal box with an OK button and waits for it; style is MB_OK or MB_STOP.
void show_message_box(QWidget* parent, const QString& text, int style, const QString& title);

} // namespace ui::qt
