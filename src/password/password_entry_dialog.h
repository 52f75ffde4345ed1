#pragma once

#include "password/key_capture_dialog.h"
#include "ui/context.h"

namespace password {

ui::WindowLayout password_entry_layout();

// F_passin: asks for the password before a SECRET memo is handed out.
CapturedAnswer ask_password_entry(ui::Context& ctx);

} // namespace password
