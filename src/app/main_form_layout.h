#pragma once

#include "ui/window_layout.h"

namespace app {

// Main_form: the only top-level window.
ui::WindowLayout main_form_layout();

} // namespace app
