#include "ui/qt/line_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui::qt {

namespace {

Caret caret_of(const QLineEdit& box) {
    const int position = box.cursorPosition();
    if (!box.hasSelectedText())
        return {position, position};
    const int start = box.selectionStart();
    return {position == start ? box.selectionEnd() : start, position};
}

} // namespace

LineEdit::LineEdit(Mode mode, std::function<void(char32_t)> complain, QWidget* parent)
    : QLineEdit(parent), m_mode(mode),
      m_guard({[this] { return text(); }, [this] { return caret_of(*this); },
               [this](int from, int length, const QString& with, Caret caret) {
                   setText(text().replace(from, length, with));
                   if (caret.anchor == caret.position)
                       setCursorPosition(caret.position);
                   else
                       setSelection(caret.anchor, caret.position - caret.anchor);
               },
               std::move(complain)}) {
    if (masked()) {
        setEchoMode(QLineEdit::Password);
        // The style's own mask character varies; the program has always shown '*'.
        setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        setInputMethodHints(inputMethodHints() | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                            Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    if (m_mode == Mode::Capture) {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    }
    connect(this, &QLineEdit::textChanged, this, [this] { m_guard.textChanged(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { m_guard.caretMoved(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { m_guard.caretMoved(); });
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, {});
}

// A password never leaves its box: an input method learns of no more text than the
// asterisks shown, as many as there are characters, so the positions it is told still fit.
QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    QVariant answer = QLineEdit::inputMethodQuery(query, std::move(argument));
    if (masked() && answer.metaType().id() == QMetaType::QString)
        return QString(answer.toString().size(), QLatin1Char('*'));
    return answer;
}

bool LineEdit::event(QEvent* event) {
    GuardedEvent guarded(m_guard, event->type());
    if (swallows(event)) {
        event->accept();
        return true;
    }
    if (m_mode == Mode::Capture && event->type() == QEvent::InputMethod) {
        // A composition shows what is being typed; only the committed text may come in.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->preeditString().isEmpty()) {
            QInputMethodEvent committed;
            committed.setCommitString(input->commitString(), input->replacementStart(),
                                      input->replacementLength());
            return QLineEdit::event(&committed);
        }
    }
    return QLineEdit::event(event);
}

namespace {

bool is_enter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// In a capture box Enter and Escape are key presses for the handler only, and nothing may
// arrive that the handler has not seen; in a combo box's field Enter would pick an entry.
bool LineEdit::swallows(QEvent* event) const {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (m_mode == Mode::ComboField)
        return key && is_enter(*static_cast<QKeyEvent*>(event));
    if (m_mode != Mode::Capture)
        return false;
    if (key) {
        auto* press = static_cast<QKeyEvent*>(event);
        return is_enter(*press) || press->key() == Qt::Key_Escape ||
               press->matches(QKeySequence::Paste) ||
               (press->key() == Qt::Key_Insert && press->modifiers() & Qt::ShiftModifier);
    }
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

} // namespace ui::qt
