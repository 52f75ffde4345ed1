/*
 * Rounds a window's outer frame to whole twips for its placement record, which takes top before
 * left and height before width, unlike Rect.
 */
#include "ui/window.h"

#include <cmath>

namespace ui {

store::WindowPlacement placement_of(const Window& window) {
    const Rect outer = window.geometry();
    return {static_cast<int>(window.state()), static_cast<int>(std::lround(outer.top)),
            static_cast<int>(std::lround(outer.left)), static_cast<int>(std::lround(outer.height)),
            static_cast<int>(std::lround(outer.width))};
}

} // namespace ui
