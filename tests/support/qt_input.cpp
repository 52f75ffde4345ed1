/*
 * Sends mouse, key and input method events to widgets through Qt. Apart from click_into, the
 * functions address the widget that has the focus at the time of the call, so one must have it
 * first.
 */
#include "qt_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace qt_testing {

bool click_into(QWidget& control, QPoint at) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, at);
    // Gives false if the focus has not arrived within qWaitFor's default time.
    return QTest::qWaitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &control || focus == control.focusProxy());
    });
}

void type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, text, modifiers);
}

void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
}

} // namespace qt_testing
