#pragma once

#include "ui/context.h"

namespace edit {

// Counts the memo with body file memo_no as edited now (today's date, a new update time),
// lists it first and asks the desktop to open the body file; nothing waits for the editor.
// When the desktop has nothing to open it with, the user is told the file to open by hand.
void open_in_editor(ui::Context& ctx, int memo_no);

} // namespace edit
