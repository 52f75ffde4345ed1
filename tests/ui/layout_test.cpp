#include "app/main_form_layout.h"
#include "category/category_editor.h"
#include "edit/bulk_delete_dialog.h"
#include "edit/delete_dialog.h"
#include "edit/memo_entry_dialog.h"
#include "password/current_password_dialog.h"
#include "password/password_entry_dialog.h"
#include "password/password_setting_dialog.h"
#include "support/layout_checks.h"
#include "tidy/tidy_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutTest, EveryControlOfEveryWindowLiesWholeInsideItAndApartFromTheOthers) {
    for (const ui::WindowLayout& layout : {
             app::main_form_layout(),
             edit::memo_entry_layout(),
             edit::delete_dialog_layout(),
             edit::bulk_delete_layout(),
             category::category_editor_layout(),
             password::password_entry_layout(),
             password::current_password_layout(),
             password::password_setting_layout(),
             tidy::tidy_dialog_layout(),
         })
        fake::expect_inside_and_apart(layout);
}

} // namespace
