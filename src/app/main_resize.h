#pragma once

#include "ui/window.h"

namespace app {

inline constexpr double MIN_OUTER_WIDTH = 9450;
inline constexpr double MIN_OUTER_HEIGHT = 6975;
// The client area that the minimum outer size leaves on the desktop the window was drawn
// for, where the controls stand at their described places.
inline constexpr int CLIENT_WIDTH = 9330;
inline constexpr int CLIENT_HEIGHT = 6240;
// The body search's check box and its count, left of the buttons on the bottom row.
inline constexpr int CHECK1_LEFT = 120;
inline constexpr int CHECK1_TOP = 5860;
inline constexpr int LABEL3_LEFT = 1680;
inline constexpr int LABEL3_TOP = 5875;

// The main window's resize handler: snaps the window back to its minimum size and lets
// the list, the viewer and the buttons follow its right and bottom edges.
void relayout_main_form(ui::Window& window);

} // namespace app
