#pragma once

#include "ui/window.h"

namespace fake {

// Every dialog opens with its outer frame in the middle of the main window's.
void expect_centred_over(const ui::Window& dialog, const ui::Window& main);

} // namespace fake
