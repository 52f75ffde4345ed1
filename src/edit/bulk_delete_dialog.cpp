/*
 * Asks for a category and has delete_category take its memos out of the store. The constructor
 * ties the window's events to the handlers, and Form_Load fills the category box when the window
 * loads. Command1_Click deletes, saves, refreshes the main window and closes, in that order; a
 * failure on the way is reported but does not stop the later steps. Command2_Click closes without
 * touching the store.
 */
#include "edit/bulk_delete_dialog.h"

#include "browse/category_filter.h"
#include "browse/memo_list.h"
#include "edit/memo_removal.h"
#include "store/synced_saves.h"
#include "text/sjis.h"
#include "ui/centre_over.h"
#include "ui/report.h"

namespace edit {

namespace {

using text::sj;
using ui::ControlKind;

// The fields are positional: left, top, width, a fixed height of 270, then the tab index.
ui::ControlLayout warning(const char* name, const char8_t* caption, int left, int top, int width,
                          int tabIndex) {
    ui::ControlLayout label{name, ControlKind::Label, sj(caption), left, top, width, 270, tabIndex};
    label.ownBackground = true;
    return label;
}

} // namespace

ui::WindowLayout bulk_delete_layout() {
    return {
        "F_zensakujo",
        sj(u8"一括削除"),
        6435,
        2070,
        {255, 0, 0},
        {
            {"Combo1",
             ControlKind::ComboBox,
             {},
             3120,
             840,
             2175,
             390,
             0,
             sj(u8"削除するメモの分類")},
            warning("Label1", u8"指定した分類のメモを全て削除します。", 1020, 60, 4320, 1),
            warning("Label2", u8"削除したメモは復活出来ませんので充分注意して下さい。", 120, 420,
                    6240, 2),
            {"Label3", ControlKind::Label, sj(u8"削除するメモの分類"), 900, 900, 2160, 270, 3},
            {"Command1", ControlKind::Button, sj(u8"削除する"), 1020, 1440, 1815, 435, 4},
            {"Command2", ControlKind::Button, sj(u8"やっぱりやめる"), 3480, 1440, 1815, 435, 5},
        },
    };
}

BulkDeleteDialog::BulkDeleteDialog(ui::Context& ctx)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(bulk_delete_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    // The window's own close request takes the same way out as "やっぱりやめる".
    m_window->onCloseRequest([this] { Command2_Click(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
}

void BulkDeleteDialog::showModal() {
    m_window->showModal();
}

void BulkDeleteDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    m_window->setItems("Combo1", m_ctx.store.memo_categories());
    // Empties the box, so no category stands chosen before the user names one.
    m_window->setText("Combo1", {});
}

void BulkDeleteDialog::Command1_Click() {
    // A failure may come after some of the memos are already gone, so the saves and refreshes
    // below run in either case.
    ui::report_write(m_ctx.platform, delete_category(m_ctx.store, m_window->text("Combo1")));
    // Saved first: the saves take in what another machine changed meanwhile, and the list
    // then shows it too.
    ui::report_write(m_ctx.platform, store::sync_index(m_ctx.store));
    ui::report_write(m_ctx.platform, store::sync_bunrui(m_ctx.store));
    browse::show_all_memos(m_ctx);
    // The filter's text stays as it was, even when its entry is gone.
    const QByteArray shown = m_ctx.main.text("Combo1");
    // The refill replaces the entries, so the text is read before it and put back after it.
    browse::refill_category_filter(m_ctx.main, m_ctx.store);
    m_ctx.main.setText("Combo1", shown);
    m_window->close();
}

void BulkDeleteDialog::Command2_Click() {
    m_window->close();
}

} // namespace edit
