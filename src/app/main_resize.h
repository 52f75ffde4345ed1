#pragma once

#include "ui/window.h"

namespace app {

inline constexpr double MIN_OUTER_WIDTH = 9450;
inline constexpr double MIN_OUTER_HEIGHT = 6975;

// The main window's resize handler: snaps the window back to its minimum size and lets
// the list, the viewer and the buttons follow its right and bottom edges.
void relayout_main_form(ui::Window& window);

} // namespace app
