#include "ui/qt/desktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui::qt {

Desktop Desktop::ofThisSession() {
    return {
        // "wayland", "wayland-egl" and the like: every Qt Wayland plugin.
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
        [](const QWidget& window) {
            const QWindow* handle = window.windowHandle();
            return handle ? handle->frameMargins() : QMargins();
        },
    };
}

} // namespace ui::qt
