#include "ui/qt/early_bus.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

// The bus reached ahead is Qt's one connection: what the window layer asks of it later is
// answered by the same connection, made or refused, and ending waits for the reach to end.
TEST(EarlyBusTest, TheBusReachedAheadIsTheOneQtAnswersWithLater) {
    { const EarlyBus ahead; }
    const QDBusConnection first = QDBusConnection::sessionBus();
    { const EarlyBus again; }
    EXPECT_EQ(QDBusConnection::sessionBus().name(), first.name());
    EXPECT_EQ(QDBusConnection::sessionBus().isConnected(), first.isConnected());
}

} // namespace
} // namespace ui::qt::testing
