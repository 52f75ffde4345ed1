#include "ui/qt/application_change.h"

#include <QCoreApplication>

namespace ui::qt {

ApplicationChange::ApplicationChange(QObject* parent, QEvent::Type type,
                                     std::function<void()> changed)
    : QObject(parent), m_type(type), m_changed(std::move(changed)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationChange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == m_type)
        m_changed();
    return QObject::eventFilter(watched, event);
}

} // namespace ui::qt
