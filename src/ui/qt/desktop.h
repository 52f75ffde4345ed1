#pragma once

namespace ui::qt {

// What the desktop the program runs on tells it about its windows.
struct Desktop {
    // Whether a window's position can be read and set; Wayland keeps it to itself.
    bool placesWindows = true;

    // Asks Qt's platform plugin in use, not the environment, which may name another.
    static Desktop ofThisSession();
};

} // namespace ui::qt
