#pragma once

#include "ui/window_layout.h"

#include <vector>

namespace fake {

// The layouts of all nine windows of the program, the main window first.
std::vector<ui::WindowLayout> every_window_layout();

} // namespace fake
