#pragma once

#include "ui/window_spec.h"

namespace app {

// Main_form: the only top-level window.
ui::WindowSpec main_form_spec();

} // namespace app
