/*
 * Calls sessionBus() once on a thread, which makes Qt open and keep the connection.
 */
#include "ui/qt/early_bus.h"

#include <QDBusConnection>

namespace ui::qt {

EarlyBus::EarlyBus() : m_reach([] { (void)QDBusConnection::sessionBus().isConnected(); }) {}

EarlyBus::~EarlyBus() {
    m_reach.join();
}

} // namespace ui::qt
