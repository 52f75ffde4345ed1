#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QInputMethodEvent;

namespace ui::qt {

// Hands each character a key press or an input method delivers to a key handler before the
// box sees it, and carries out the handler's answer: the same text lets the key act, an
// empty one swallows it, any other is inserted instead.
class KeyFilter final : public QObject {
public:
    using Ask = std::function<QByteArray(const QByteArray& typed)>;
    using Insert = std::function<void(const QString& text)>;

    KeyFilter(QObject* box, Ask ask, Insert insert);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(const QString& typed);
    void committed(QInputMethodEvent& event);

    Ask m_ask;
    Insert m_insert;
};

} // namespace ui::qt
