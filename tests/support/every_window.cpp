/*
 * Collects the layout of each window into one list, so that a check can loop over them all.
 */
#include "support/every_window.h"

#include "app/main_form_layout.h"
#include "category/category_editor.h"
#include "edit/bulk_delete_dialog.h"
#include "edit/delete_dialog.h"
#include "edit/memo_entry_dialog.h"
#include "password/current_password_dialog.h"
#include "password/password_entry_dialog.h"
#include "password/password_setting_dialog.h"
#include "tidy/tidy_dialog.h"

namespace fake {

// The vector holds its own layouts, so a caller may keep or change them. A loop sees only what is
// listed here.
std::vector<ui::WindowLayout> every_window_layout() {
    return {
        app::main_form_layout(),
        edit::memo_entry_layout(),
        edit::delete_dialog_layout(),
        edit::bulk_delete_layout(),
        category::category_editor_layout(),
        password::password_entry_layout(),
        password::current_password_layout(),
        password::password_setting_layout(),
        tidy::tidy_dialog_layout(),
    };
}

} // namespace fake
