/*
 * Confirms and carries out the deletion of the memo current in the main window's grid. The
 * constructor builds the window and wires its handlers. Command1_Click looks up the row, lets
 * delete_memo remove body file and record, then writes the index, refreshes list and count and
 * closes the window; Command2_Click only closes it.
 */
#include "edit/delete_dialog.h"

#include "browse/memo_list.h"
#include "edit/memo_removal.h"
#include "store/store_files.h"
#include "store/synced_saves.h"
#include "text/sjis.h"
#include "ui/centre_over.h"
#include "ui/report.h"

namespace edit {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

ui::WindowLayout delete_dialog_layout() {
    ui::ControlLayout question{
        "Label1", ControlKind::Label, sj(u8"このメモを削除しますか？"), 720, 120, 2880, 270, 0};
    question.ownBackground = true;
    return {
        "F_sakujo",
        sj(u8"削除"),
        4215,
        1065,
        {255, 0, 0},
        {
            question,
            {"Command1", ControlKind::Button, sj(u8"削除する"), 120, 540, 1815, 435, 1},
            {"Command2", ControlKind::Button, sj(u8"やっぱりやめる"), 2280, 540, 1815, 435, 2},
        },
    };
}

DeleteDialog::DeleteDialog(ui::Context& ctx)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(delete_dialog_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onCloseRequest([this] { Command2_Click(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
}

void DeleteDialog::show() {
    m_window->showModeless();
}

bool DeleteDialog::isOpen() const {
    return m_window->isOpen();
}

void DeleteDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
}

void DeleteDialog::Command1_Click() {
    // The list may have been refilled since the dialog opened.
    const int row = m_ctx.main.currentRow("Grid1");
    // Must come before row_record is indexed, since the current row need not hold a memo.
    if (!m_ctx.store.is_memo_row(row)) {
        m_ctx.platform.messageBox(sj(u8"削除する項目が選択されていません。"), ui::MB_OK,
                                  store::app_title());
        return;
    }
    // row_record turns the grid row into a table index. A failed removal keeps the memo and leaves
    // the dialog open, so the button can be pressed again.
    if (!ui::report_write(m_ctx.platform, delete_memo(m_ctx.store, m_ctx.store.row_record[row])))
        return;
    // The result is not acted on: the memo has already left the table, so the list has to be
    // refreshed either way.
    ui::report_write(m_ctx.platform, store::sync_index(m_ctx.store));
    browse::show_all_memos(m_ctx);
    ui::show_count(m_ctx);
    m_window->close();
}

void DeleteDialog::Command2_Click() {
    m_window->close();
}

} // namespace edit
