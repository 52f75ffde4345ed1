#pragma once

#include "edit/delete_dialog.h"
#include "ui/context.h"

#include <memory>

namespace edit {

// The main window's commands that write memos: new, correct, edit outside, delete.
class EditCommands final {
public:
    explicit EditCommands(ui::Context& ctx);

private:
    void Command5_Click();
    void Command3_Click();
    void Command2_Click();
    void Grid1_DblClick();
    void Command4_Click();
    void menu_ikkatu_Click();

    // Whether the row shows a memo with a body file; tells the user when not.
    bool has_body_file(int row);

    ui::Context& m_ctx;
    // Kept while open; a closed one is replaced at the next "削除".
    std::unique_ptr<DeleteDialog> m_deleteDialog;
};

} // namespace edit
