/*
 * Ties the three sort entries of the menu to sort_memos, each with its own key. A sort reorders
 * the table itself and then lists every memo, so an active filter no longer applies to the list.
 */
#include "browse/sort_menu.h"

#include "browse/sort_memos.h"

namespace browse {

SortMenu::SortMenu(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("Menu_narabi_kousin", [this] { Menu_narabi_kousin_Click(); });
    m_ctx.main.onClick("Menu_narabe_bunrui", [this] { Menu_narabe_bunrui_Click(); });
    m_ctx.main.onClick("Menu_narabe_hiduke", [this] { Menu_narabe_hiduke_Click(); });
}

void SortMenu::Menu_narabi_kousin_Click() {
    sort_memos(m_ctx, SortKey::Kousin);
}

void SortMenu::Menu_narabe_bunrui_Click() {
    // The sort is stable: sorting by date first and then by category leaves the dates in order
    // within each category.
    sort_memos(m_ctx, SortKey::Bunrui);
}

void SortMenu::Menu_narabe_hiduke_Click() {
    sort_memos(m_ctx, SortKey::Hiduke);
}

} // namespace browse
