#pragma once

#include "ui/window.h"

namespace edit {

// Puts the dialog's outer frame in the middle of the main window's.
void centre_over_main(ui::Window& dialog, const ui::Window& main);

} // namespace edit
