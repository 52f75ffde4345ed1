/*
 * Handles modal dialogs from timers, because a dialog that runs its own event loop keeps the test
 * from going on until it closes. So when_modal has to be called before the step that opens the
 * dialog.
 */
#include "qt_modal.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <utility>

namespace qt_testing {

namespace {

// About three seconds in all, after a first look at once.
constexpr int MODAL_TRIES = 300; // 10 ms apart

void act_on_modal(const QString& name, const std::function<void(QWidget&)>& act, int tries) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != name) {
        if (tries == 0)
            ADD_FAILURE() << name.toStdString() << " never opened";
        else
            QTimer::singleShot(10, [=] { act_on_modal(name, act, tries - 1); });
        return;
    }
    act(*modal);
    if (modal->isVisible()) {
        ADD_FAILURE() << name.toStdString() << " left open";
        modal->close();
    }
}

} // namespace

void when_modal(const QString& name, std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, [name, act = std::move(act)] { act_on_modal(name, act, MODAL_TRIES); });
}

UnexpectedModalGuard::UnexpectedModalGuard() {
    m_timer.setInterval(100);
    // Knows no expected names: a dialog that when_modal is waiting for is closed too if it is up
    // at a tick.
    QObject::connect(&m_timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected dialog " << modal->objectName().toStdString();
            modal->close();
        }
    });
    m_timer.start();
}

} // namespace qt_testing
