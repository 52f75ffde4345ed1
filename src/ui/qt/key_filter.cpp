#include "ui/qt/key_filter.h"

#include "text/sjis.h"
#include "ui/qt/sjis_bridge.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui::qt {

KeyFilter::KeyFilter(QObject* box, Ask ask, Insert insert)
    : QObject(box), m_ask(std::move(ask)), m_insert(std::move(insert)) {
    box->installEventFilter(this);
}

namespace {

// Tab and Shift+Tab move the focus on; they never reach a key handler.
bool moves_focus(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

bool KeyFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        return !typed.isEmpty() && !moves_focus(*key) && keyPressed(typed);
    }
    if (event->type() == QEvent::InputMethod)
        committed(*static_cast<QInputMethodEvent*>(event));
    return false;
}

// True when the key has been dealt with and must not reach the box.
bool KeyFilter::keyPressed(const QString& typed) {
    const text::Encoded encoded = text::encode(typed);
    // A character the code page lacks cannot be put to the handler; the box refuses it.
    if (encoded.refused)
        return false;
    const QByteArray answer = m_ask(encoded.bytes);
    if (answer == encoded.bytes)
        return false;
    if (!answer.isEmpty())
        m_insert(qstring_of(answer));
    return true;
}

void KeyFilter::committed(QInputMethodEvent& event) {
    const QString commit = event.commitString();
    if (commit.isEmpty())
        return;
    QString result;
    for (char32_t ch : commit.toUcs4()) {
        const QString typed = QString::fromUcs4(&ch, 1);
        const text::Encoded encoded = text::encode(typed);
        result += encoded.refused ? typed : qstring_of(m_ask(encoded.bytes));
    }
    if (result != commit)
        event.setCommitString(result, event.replacementStart(), event.replacementLength());
}

} // namespace ui::qt
