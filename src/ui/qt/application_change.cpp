/*
 * Calls a function when an event of one type reaches one window, as an event filter that is the
 * window's child and so is deleted with it.
 */
#include "ui/qt/application_change.h"

#include <QWidget>

namespace ui::qt {

ApplicationChange::ApplicationChange(QWidget& window, QEvent::Type type,
                                     std::function<void()> changed)
    : QObject(&window), m_window(window), m_type(type), m_changed(std::move(changed)) {
    window.installEventFilter(this);
}

bool ApplicationChange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == m_type)
        m_changed();
    // The event still goes on to the window.
    return QObject::eventFilter(watched, event);
}

} // namespace ui::qt
