#pragma once

#include "ui/window.h"

namespace password {

// Puts the dialog's outer frame in the middle of the main window's.
void centre_over(ui::Window& dialog, const ui::Window& main);

} // namespace password
