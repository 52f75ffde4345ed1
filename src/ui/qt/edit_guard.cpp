#include "ui/qt/edit_guard.h"

#include "text/sjis.h"
#include "ui/qt/one_line.h"

#include <algorithm>

namespace ui::qt {

EditGuard::EditGuard(Box box, QObject& widget) : m_box(std::move(box)), m_widget(widget) {}

void EditGuard::textChanged() {
    if (m_restoring)
        return;
    m_changed = true;
    if (m_depth > 0) {
        m_settleAtEventEnd = true;
        return;
    }
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(
        &m_widget,
        [this] {
            m_settleQueued = false;
            settleOutsideChange();
        },
        Qt::QueuedConnection);
}

void EditGuard::settleOutsideChange() {
    if (m_depth == 0)
        settle();
    else if (m_changed)
        m_settleAtEventEnd = true;
}

void EditGuard::caretMoved() {
    if (m_restoring || m_dragging || m_changed || m_box.text() != m_text)
        return;
    m_caret = m_box.caret();
}

void EditGuard::eventStarted(QEvent::Type type) {
    ++m_depth;
    if (type == QEvent::DragEnter)
        m_dragging = true;
}

// The box gets events of its own while a change from outside is under way, an input method's
// query among them: one that edits nothing leaves that change waiting for the event loop, one
// that edits has it judged along with its own edit.
void EditGuard::eventFinished(QEvent::Type type) {
    if (--m_depth == 0 && m_settleAtEventEnd)
        settle();
    if (type == QEvent::DragLeave || type == QEvent::Drop) {
        m_dragging = false;
        caretMoved();
    }
}

void EditGuard::takeAsIs(const std::function<void()>& change) {
    settleOutsideChange();
    m_asIs = true;
    change();
    m_asIs = false;
    m_changed = false;
    m_settleAtEventEnd = false;
    m_text = m_box.text();
    m_caret = m_box.caret();
}

void EditGuard::settle() {
    m_settleAtEventEnd = false;
    if (!m_changed)
        return;
    m_changed = false;
    const QString now = m_box.text();
    // An entry the box offers is one of the program's texts, taken as it is.
    if (m_asIs || (m_box.offered && m_box.offered(now))) {
        m_text = now;
        m_caret = m_box.caret();
        return;
    }
    const qsizetype limit = std::min(now.size(), m_text.size());
    qsizetype prefix = 0;
    while (prefix < limit && now[prefix] == m_text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < limit - prefix &&
           now[now.size() - 1 - suffix] == m_text[m_text.size() - 1 - suffix])
        ++suffix;
    const qsizetype inserted = now.size() - prefix - suffix;
    const text::Encoded check = text::encode(now.mid(prefix, inserted));
    if (!check.refused) {
        if (!keptToOneLine(now, prefix, inserted))
            m_text = now;
        m_caret = m_box.caret();
        return;
    }
    m_restoring = true;
    m_box.restore(static_cast<int>(prefix), static_cast<int>(inserted),
                  m_text.mid(prefix, m_text.size() - prefix - suffix), m_caret);
    m_restoring = false;
    m_box.complain(*check.refused);
}

// Puts the inserted text back as one line; false when it was one already.
bool EditGuard::keptToOneLine(const QString& now, qsizetype prefix, qsizetype inserted) {
    if (!m_box.oneLine)
        return false;
    const QString added = now.mid(prefix, inserted);
    const QString line = one_line(added);
    if (line == added)
        return false;
    const auto moved = [&](int at) {
        if (at <= prefix)
            return at;
        if (at >= prefix + inserted)
            return at - static_cast<int>(inserted - line.size());
        return static_cast<int>(prefix + one_line(added.left(at - prefix)).size());
    };
    const Caret caret = m_box.caret();
    m_restoring = true;
    m_box.restore(static_cast<int>(prefix), static_cast<int>(inserted), line,
                  {moved(caret.anchor), moved(caret.position)});
    m_restoring = false;
    m_text = m_box.text();
    return true;
}

} // namespace ui::qt
