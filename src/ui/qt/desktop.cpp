#include "ui/qt/desktop.h"

#include <QGuiApplication>

namespace ui::qt {

Desktop Desktop::ofThisSession() {
    // "wayland", "wayland-egl" and the like: every Qt Wayland plugin.
    return {!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))};
}

} // namespace ui::qt
