#include "ui/qt/text_area.h"

#include <QKeyEvent>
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
    m_hits.clear();
    setExtraSelections({});
    m_guard.takeAsIs([&] { setPlainText(text); });
}

namespace {

// The document position of each position of the text and of its end: the document holds
// one separator where the text has CR LF.
std::vector<qsizetype> document_positions(const QString& raw) {
    std::vector<qsizetype> at;
    at.reserve(std::size_t(raw.size()) + 1);
    for (qsizetype pos = 0; pos < raw.size(); ++pos) {
        at.push_back(pos);
        if (raw[pos] == QChar::ParagraphSeparator)
            at.push_back(pos);
    }
    at.push_back(raw.size());
    return at;
}

} // namespace

void TextArea::setHighlights(const std::vector<Span>& spans) {
    const QString raw = document()->toRawText();
    const std::vector<qsizetype> at = document_positions(raw);
    const auto place = [&](qsizetype pos) {
        return int(at[std::size_t(std::clamp<qsizetype>(pos, 0, qsizetype(at.size()) - 1))]);
    };
    QTextCharFormat marked;
    // Both colours, so the mark reads under a dark palette too.
    marked.setBackground(QColor(255, 225, 60));
    marked.setForeground(QColor(0, 0, 0));
    QList<QTextEdit::ExtraSelection> selections;
    m_hits.clear();
    for (const Span& span : spans) {
        QTextCursor cursor(document());
        cursor.setPosition(place(span.start));
        cursor.setPosition(place(span.start + span.length), QTextCursor::KeepAnchor);
        m_hits.push_back(cursor);
        selections.append({cursor, marked});
    }
    setExtraSelections(selections);
    if (!m_hits.empty())
        selectHit(0);
}

void TextArea::selectHit(std::size_t index) {
    setTextCursor(m_hits[index]);
    ensureCursorVisible();
}

void TextArea::stepHit(bool forward) {
    const int at = textCursor().selectionStart();
    if (forward) {
        for (std::size_t i = 0; i < m_hits.size(); ++i)
            if (m_hits[i].selectionStart() > at)
                return selectHit(i);
        return selectHit(0);
    }
    for (std::size_t i = m_hits.size(); i-- > 0;)
        if (m_hits[i].selectionStart() < at)
            return selectHit(i);
    selectHit(m_hits.size() - 1);
}

void TextArea::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F3 && !m_hits.empty() &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        stepHit(modifiers == Qt::NoModifier);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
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
