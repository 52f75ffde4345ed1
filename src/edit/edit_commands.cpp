/*
 * Runs the main window's commands that create, correct, open and delete memos, most of them
 * starting from the grid's current row. The constructor registers handlers that capture this, so
 * the object must outlive any call the main window can make to them. Entry and bulk deletion use
 * modal dialogs on the stack, while the single deletion is modeless and therefore lives in a
 * member.
 */
#include "edit/edit_commands.h"

#include "edit/bulk_delete_dialog.h"
#include "edit/external_edit.h"
#include "edit/memo_entry_dialog.h"
#include "password/password_gate.h"
#include "text/sjis.h"

namespace edit {

namespace {

void tell(ui::Context& ctx, const char8_t* message) {
    ctx.platform.messageBox(text::sj(message), ui::MB_OK, store::app_title());
}

} // namespace

EditCommands::EditCommands(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("Command5", [this] { Command5_Click(); });
    m_ctx.main.onClick("Command3", [this] { Command3_Click(); });
    m_ctx.main.onClick("Command2", [this] { Command2_Click(); });
    m_ctx.main.onDoubleClick("Grid1", [this] { Grid1_DblClick(); });
    m_ctx.main.onClick("Command4", [this] { Command4_Click(); });
    m_ctx.main.onClick("menu_ikkatu", [this] { menu_ikkatu_Click(); });
}

void EditCommands::Command5_Click() {
    MemoEntryDialog dialog(m_ctx, EntryMode::Sinki);
    dialog.showModal();
    ui::show_count(m_ctx);
}

void EditCommands::Command3_Click() {
    const int row = m_ctx.main.currentRow("Grid1");
    // The gate runs before the row check, so it can be handed a row that holds no memo.
    if (!password::password_gate(m_ctx, row))
        return;
    if (!m_ctx.store.is_memo_row(row)) {
        tell(m_ctx, u8"訂正する項目が選択されていません。");
        return;
    }
    // The memo of the row itself, whose secret mark the gate tested; titles may repeat.
    MemoEntryDialog dialog(m_ctx, EntryMode::Teisei, m_ctx.store.row_record[row]);
    dialog.showModal();
}

void EditCommands::Command2_Click() {
    const int row = m_ctx.main.currentRow("Grid1");
    // The reverse order of Grid1_DblClick: a row without a body file is reported and the gate is
    // not asked.
    if (has_body_file(row) && password::password_gate(m_ctx, row))
        open_in_editor(m_ctx, m_ctx.store.row_memo_no[row]);
}

void EditCommands::Grid1_DblClick() {
    // The gate comes first here: a double click on a SECRET row always asks.
    const int row = m_ctx.main.currentRow("Grid1");
    if (password::password_gate(m_ctx, row) && has_body_file(row))
        open_in_editor(m_ctx, m_ctx.store.row_memo_no[row]);
}

bool EditCommands::has_body_file(int row) {
    if (!m_ctx.store.is_memo_row(row)) {
        tell(m_ctx, u8"項目が選択されていません。");
        return false;
    }
    // Number 0 marks a memo without a body file. The row check above has to pass before
    // row_memo_no is indexed.
    if (m_ctx.store.row_memo_no[row] == 0) {
        tell(m_ctx, u8"メモのファイルがありません。");
        return false;
    }
    return true;
}

void EditCommands::Command4_Click() {
    if (!m_ctx.store.is_memo_row(m_ctx.main.currentRow("Grid1"))) {
        tell(m_ctx, u8"削除する項目が選択されていません。");
        return;
    }
    // A dialog closed by its own button is dropped here, never inside its handler.
    if (!m_deleteDialog || !m_deleteDialog->isOpen())
        m_deleteDialog = std::make_unique<DeleteDialog>(m_ctx);
    // A second press while the dialog is open reuses the same object.
    m_deleteDialog->show();
}

void EditCommands::menu_ikkatu_Click() {
    BulkDeleteDialog dialog(m_ctx);
    dialog.showModal();
    // Refreshed however the modal dialog ended.
    ui::show_count(m_ctx);
}

} // namespace edit
