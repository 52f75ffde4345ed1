#pragma once

#include "ui/window.h"

#include <vector>

namespace ui {

// Where a window's outer frame goes so that it lies wholly on one of the screens (their
// areas free for windows). A window already on one stays as it is; any other goes onto the
// screen it overlaps most, or else the nearest, shrunk to that screen when larger, but
// never below minimum, the size the window is held to anyway.
Rect fit_on_screens(const Rect& window, const std::vector<Rect>& screens, Size minimum);

} // namespace ui
