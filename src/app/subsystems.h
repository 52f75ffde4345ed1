#pragma once

#include "browse/memo_browser.h"
#include "browse/print_memo.h"
#include "category/category_commands.h"
#include "edit/edit_commands.h"
#include "password/password_menu.h"
#include "tidy/tidy_commands.h"
#include "ui/context.h"

namespace app {

// The handlers of every subsystem, each wired to the main window's controls by its own
// constructor and kept for the whole run.
struct Subsystems {
    explicit Subsystems(ui::Context& context) : ctx(context) {}
    ui::Context& ctx;
    password::PasswordMenu password{ctx};
    category::CategoryCommands categories{ctx};
    browse::MemoBrowser browsing{ctx};
    browse::PrintMemo printing{ctx};
    edit::EditCommands editing{ctx};
    tidy::TidyCommands memo_tidy{ctx};
};

} // namespace app
