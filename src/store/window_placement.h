#pragma once

namespace store {

// The main window's placement as lines 4 to 8 of the settings file hold it, in twips.
struct WindowPlacement {
    int state = 0; // 0 normal, 1 minimised, 2 maximised
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace store
