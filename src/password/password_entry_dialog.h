#pragma once

#include "password/key_capture_dialog.h"
#include "ui/context.h"

namespace password {

ui::WindowSpec password_entry_spec();

// F_passin: asks for the password before a SECRET memo is handed out.
CapturedAnswer ask_password_entry(ui::Context& ctx);

} // namespace password
