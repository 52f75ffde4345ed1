/*
 * Converts between the twips of window geometry and Qt's pixels, both ways by twips_per_pixel();
 * only the way to pixels rounds.
 */
#pragma once

#include "ui/qt/font_scale.h"
#include "ui/window.h"

#include <QRect>

#include <cmath>

namespace ui::qt {

inline int to_pixels(double twips) {
    return static_cast<int>(std::lround(twips / twips_per_pixel()));
}

inline double to_twips(int pixels) {
    return static_cast<double>(pixels) * twips_per_pixel();
}

// Position and size round separately: at 15 twips a pixel, left 8 and width 8 end at pixel 2,
// though 16 twips make 1.
inline QRect to_pixels(const Rect& twips) {
    return {to_pixels(twips.left), to_pixels(twips.top), to_pixels(twips.width),
            to_pixels(twips.height)};
}

inline Rect to_twips(const QRect& pixels) {
    return {to_twips(pixels.x()), to_twips(pixels.y()), to_twips(pixels.width()),
            to_twips(pixels.height())};
}

} // namespace ui::qt
