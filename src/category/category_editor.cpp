/*
 * Shows the categories from table entry 2 on in a modal list and lets the user reorder or delete
 * them. The move and delete buttons change store.bunrui_list in memory at once, refill the list
 * from it and set the selection again. Saving waits for Command4_Click, which also rebuilds the
 * main window's filter and closes the editor. The index arithmetic in the handlers rests on
 * selected_position(), which turns a position outside the table into -1.
 */
#include "category/category_editor.h"

#include "browse/category_filter.h"
#include "store/store_files.h"
#include "store/synced_saves.h"
#include "text/sjis.h"
#include "ui/centre_over.h"
#include "ui/report.h"

#include <utility>

namespace category {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

ui::WindowLayout category_editor_layout() {
    return {
        "F_bunrui",
        sj(u8"分類の編集"),
        3450,
        3450,
        {192, 255, 255},
        {
            {"List1", ControlKind::ListBox, {}, 120, 120, 2175, 3270, 0, sj(u8"分類の一覧")},
            {"Command1", ControlKind::Button, sj(u8"上に"), 2400, 240, 915, 375, 1},
            {"Command2", ControlKind::Button, sj(u8"下に"), 2400, 780, 915, 375, 2},
            {"Command3", ControlKind::Button, sj(u8"削除"), 2400, 1320, 915, 375, 3},
            {"Command4", ControlKind::Button, sj(u8"終了"), 2400, 3000, 915, 375, 4},
        },
        {},
        ui::Frame::NoCloseBox,
    };
}

CategoryEditor::CategoryEditor(ui::Context& ctx)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(category_editor_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
    m_window->onClick("Command3", [this] { Command3_Click(); });
    m_window->onClick("Command4", [this] { Command4_Click(); });
}

void CategoryEditor::showModal() {
    m_window->showModal();
}

void CategoryEditor::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    refill_list();
    m_window->setCurrentIndex("List1", -1);
}

void CategoryEditor::Command1_Click() {
    const int p = selected_position();
    if (p < 0) {
        tell(u8"上に移動する項目を選んでください");
        return;
    }
    if (p == 0) {
        tell(u8"これより上には移動できません");
        return;
    }
    // Position p is entry p + 2, so p = 1 swaps entries 2 and 3. At p = 0 the swap would move
    // entry 1, which the check above prevents.
    std::swap(m_ctx.store.bunrui_list[p + 1], m_ctx.store.bunrui_list[p + 2]);
    refill_list();
    // The selection follows the moved category, so pressing the button again carries the same one
    // further up.
    m_window->setCurrentIndex("List1", p - 1);
}

void CategoryEditor::Command2_Click() {
    const int p = selected_position();
    if (p < 0) {
        tell(u8"下に移動する項目を選んでください");
        return;
    }
    // bunrui_count() is the highest entry in use: with 4, the user's entries are 2 to 4 and the
    // last position is 2.
    if (p == m_ctx.store.bunrui_count() - 2) {
        tell(u8"これより下には移動できません");
        return;
    }
    std::swap(m_ctx.store.bunrui_list[p + 2], m_ctx.store.bunrui_list[p + 3]);
    refill_list();
    m_window->setCurrentIndex("List1", p + 1);
}

void CategoryEditor::Command3_Click() {
    const int p = selected_position();
    if (p < 0) {
        tell(u8"削除する項目を選んでください");
        return;
    }
    std::vector<QByteArray>& list = m_ctx.store.bunrui_list;
    list.erase(list.begin() + p + 2);
    refill_list();
    // Nothing stays selected, so a second press cannot delete the category that moved up into the
    // gap.
    m_window->setCurrentIndex("List1", -1);
}

void CategoryEditor::Command4_Click() {
    // A failed save keeps the new order in memory; the exit save tries again.
    ui::report_write(m_ctx.platform, store::sync_bunrui(m_ctx.store));
    browse::refill_category_filter(m_ctx.main, m_ctx.store);
    m_ctx.main.setCurrentIndex("Combo1", 0);
    m_window->close();
}

int CategoryEditor::selected_position() const {
    const int p = m_window->currentIndex("List1");
    return p >= 0 && p <= m_ctx.store.bunrui_count() - 2 ? p : -1;
}

void CategoryEditor::refill_list() {
    m_window->setItems("List1", m_ctx.store.memo_categories());
}

void CategoryEditor::tell(const char8_t* message) {
    m_ctx.platform.messageBox(sj(message), ui::MB_OK, store::app_title());
}

} // namespace category
