#pragma once

#include <QPushButton>

namespace ui::qt {

// A button that Enter presses while it has the focus, as Space does. Enter in any other
// control presses no button: a dialog has no default button.
class PushButton final : public QPushButton {
    Q_OBJECT
public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui::qt
