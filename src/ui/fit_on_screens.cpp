/*
 * Moves and, if needed, shrinks a window's rect so that it lies on one screen. The rect is first
 * raised to the minimum size, and if that fits a screen the caller's rect comes back unchanged.
 * Otherwise one screen is chosen by shared area, then by distance, and each axis is fitted to it
 * separately.
 */
#include "ui/fit_on_screens.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Negative when the spans are apart, its size then being the distance: 0 to 100 against 150 to 250
// gives 100 - 150 = -50.
double overlap(double start, double length, double areaStart, double areaLength) {
    return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
}

bool contains(const Rect& area, const Rect& r) {
    return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
           r.top + r.height <= area.top + area.height;
}

double shared_area(const Rect& a, const Rect& b) {
    // Each side is held at 0 before multiplying, or two negative overlaps would give a positive
    // area.
    return std::max(0.0, overlap(a.left, a.width, b.left, b.width)) *
           std::max(0.0, overlap(a.top, a.height, b.top, b.height));
}

// The shortest way from one rect to the other; 0 when they touch.
double gap(const Rect& a, const Rect& b) {
    return std::hypot(std::max(0.0, -overlap(a.left, a.width, b.left, b.width)),
                      std::max(0.0, -overlap(a.top, a.height, b.top, b.height)));
}

const Rect& target_screen(const Rect& window, const std::vector<Rect>& screens) {
    const auto better = [&window](const Rect& a, const Rect& b) {
        const double shared_a = shared_area(window, a);
        const double shared_b = shared_area(window, b);
        if (shared_a != shared_b)
            return shared_a > shared_b;
        // Equal areas, such as 0 for a window off every screen, are decided by distance.
        return gap(window, a) < gap(window, b);
    };
    return *std::min_element(screens.begin(), screens.end(), better);
}

// Start and length along one axis: shrunk to the screen, not below minimum, then moved in;
// a screen smaller than minimum gets the window's start at its own.
void fit_axis(double& start, double& length, double areaStart, double areaLength, double minimum) {
    length = std::max(std::min(length, areaLength), minimum);
    // The start is held to areaStart last, so it wins when the length exceeds the area: area 0 to
    // 300 with length 500 gives min(start, -200), then 0.
    start = std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

} // namespace

Rect fit_on_screens(const Rect& window, const std::vector<Rect>& screens, Size minimum) {
    Rect held = window;
    held.width = std::max(held.width, minimum.width);
    held.height = std::max(held.height, minimum.height);
    if (screens.empty() || std::any_of(screens.begin(), screens.end(), [&held](const Rect& screen) {
            return contains(screen, held);
        }))
        return window;
    const Rect& screen = target_screen(held, screens);
    fit_axis(held.left, held.width, screen.left, screen.width, minimum.width);
    fit_axis(held.top, held.height, screen.top, screen.height, minimum.height);
    return held;
}

} // namespace ui
