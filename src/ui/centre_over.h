#pragma once

#include "ui/window.h"

namespace ui {

// Puts a dialog's outer frame in the middle of its owner's, as every dialog opens.
void centre_over(Window& dialog, const Window& owner);

} // namespace ui
