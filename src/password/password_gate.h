#pragma once

#include "ui/context.h"

namespace password {

// The one access test for a SECRET memo: true when the memo of the list row may be
// handed out. Asks for the password each time while one is set.
bool password_gate(ui::Context& ctx, int row);

} // namespace password
