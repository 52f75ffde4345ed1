#include "ui/qt/text_area.h"

#include <QTextDocument>

namespace ui::qt {

namespace {

Caret caret_of(const QPlainTextEdit& box) {
    const QTextCursor cursor = box.textCursor();
    return {cursor.anchor(), cursor.position()};
}

} // namespace

TextArea::TextArea(bool readOnly, std::function<void(char32_t)> complain, QWidget* parent)
    : QPlainTextEdit(parent),
      m_guard({[this] { return toPlainText(); }, [this] { return caret_of(*this); },
               [this](int from, int length, const QString& with, Caret caret) {
                   QTextCursor cursor(document());
                   // Undo then takes back the refused edit and its undoing as one step.
                   cursor.joinPreviousEditBlock();
                   cursor.setPosition(from);
                   cursor.setPosition(from + length, QTextCursor::KeepAnchor);
                   cursor.insertText(with);
                   cursor.endEditBlock();
                   QTextCursor restored(document());
                   restored.setPosition(caret.anchor);
                   restored.setPosition(caret.position, QTextCursor::KeepAnchor);
                   setTextCursor(restored);
               },
               std::move(complain)},
              *this) {
    setReadOnly(readOnly);
    // A reader moves through a read-only text line by line and copies from it.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // The document tells of a change before it tells of the caret it moved.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_guard.textChanged(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_guard.caretMoved(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { m_guard.caretMoved(); });
}

void TextArea::setBody(const QString& text) {
    m_guard.takeAsIs([&] { setPlainText(text); });
}

const QTextDocument& TextArea::settledDocument() {
    m_guard.settleOutsideChange();
    return *document();
}

void TextArea::insertContent(const QString& text) {
    m_guard.settleOutsideChange();
    insertPlainText(text);
}

bool TextArea::event(QEvent* event) {
    GuardedEvent guarded(m_guard, event->type());
    // A read-only box still lets an input method commit into it.
    if (isReadOnly() && event->type() == QEvent::InputMethod) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, {});
}

// A read-only box tells an input method it takes no text, so none composes over it.
QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled && isReadOnly())
        return false;
    return QPlainTextEdit::inputMethodQuery(query, std::move(argument));
}

bool TextArea::viewportEvent(QEvent* event) {
    GuardedEvent guarded(m_guard, event->type());
    return QPlainTextEdit::viewportEvent(event);
}

} // namespace ui::qt
