#pragma once

#include "ui/qt/edit_guard.h"
#include "ui/qt/hidden_text.h"
#include "ui/qt/kept_text.h"

#include <QClipboard>
#include <QLineEdit>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;

namespace ui::qt {

// A one-line box that refuses characters code page 932 lacks and keeps line breaks out.
class LineEdit final : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode {
        Plain,
        ComboField, // a combo box's field: Enter neither adds nor picks an entry
        Password,   // shown as asterisks, edited as usual; the box holds only asterisks
        Capture,    // shown as asterisks; text comes in only through key presses
    };

    LineEdit(Mode mode, std::function<void(char32_t)> complain, QWidget* parent);

    // The text as the program sees it, for a password box the text typed: Shift-JIS, in which
    // what the program put in and the user left alone keeps its bytes. A change still waiting
    // for its check is settled first.
    QByteArray content();
    // The program's own text, taken as it is.
    void setContent(const QByteArray& sjis);
    // The bytes of a text the box was given another way (a combo box's entry).
    void keep(const QByteArray& sjis) { m_kept = KeptText(sjis); }
    // Inserts at the caret in place of the selection, as if typed.
    void insertContent(const QString& text);
    // Runs a change of the program's own, whose text is taken as it is. Like every insertion,
    // it settles first a change still waiting for its check.
    void changeByProgram(const std::function<void()>& change);
    // Whether an input method is composing text not yet in the box.
    bool composing() const { return m_composing; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Input methods also ask by this name through the meta-object, past the virtual one.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool swallows(QEvent* event) const;
    bool masked() const { return m_mode == Mode::Password || m_mode == Mode::Capture; }
    bool hiddenEvent(QEvent* event);
    bool hiddenKey(QKeyEvent& key);
    bool hiddenInput(QInputMethodEvent& input);
    void insertHidden(const QString& typed);
    void pasteHidden(QClipboard::Mode mode);
    void followHidden();
    bool refuses(const QString& typed) const;

    Mode m_mode;
    std::function<void(char32_t)> m_complain;
    EditGuard m_guard;
    HiddenText m_hidden;
    KeptText m_kept;
    bool m_showingHidden = false;
    bool m_composing = false;
};

// The field of an editable combo box the window layer made.
LineEdit& field_of(const QComboBox& combo);

} // namespace ui::qt
