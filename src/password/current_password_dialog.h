#pragma once

#include "ui/context.h"

namespace password {

enum class CurrentPassword { Ok, Ng, Cansel };

ui::WindowLayout current_password_layout();

// F_nowpass: asks for the stored password before it may be changed or erased.
CurrentPassword ask_current_password(ui::Context& ctx);

} // namespace password
