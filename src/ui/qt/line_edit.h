#pragma once

#include "ui/qt/edit_guard.h"

#include <QLineEdit>

namespace ui::qt {

// A one-line box that refuses characters code page 932 lacks.
class LineEdit final : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode {
        Plain,
        ComboField, // a combo box's field: Enter neither adds nor picks an entry
        Password,   // shown as asterisks, edited as usual
        Capture,    // shown as asterisks; text comes in only through key presses
    };

    LineEdit(Mode mode, std::function<void(char32_t)> complain, QWidget* parent);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Input methods also ask by this name through the meta-object, past the virtual one.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;

private:
    bool swallows(QEvent* event) const;
    bool masked() const { return m_mode == Mode::Password || m_mode == Mode::Capture; }

    Mode m_mode;
    EditGuard m_guard;
};

} // namespace ui::qt
