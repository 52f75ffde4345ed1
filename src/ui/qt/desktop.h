#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace ui::qt {

// What the desktop the program runs on tells it about its windows.
struct Desktop {
    // Whether a window's position can be read and set; Wayland keeps it to itself.
    bool placesWindows = true;
    // The frame around a window as the window system reports it: none until it is known
    // (an X11 window manager draws it once the window is mapped, Qt's own Wayland
    // decoration once the window is shown), and none at all without a window manager.
    std::function<QMargins(const QWidget& window)> frameOf;

    // Asks Qt's platform plugin in use, not the environment, which may name another.
    static Desktop ofThisSession();
};

} // namespace ui::qt
