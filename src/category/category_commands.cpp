/*
 * Opens the category editor from the menu. Each click builds a new editor, which lives until
 * showModal returns.
 */
#include "category/category_commands.h"

#include "category/category_editor.h"

namespace category {

CategoryCommands::CategoryCommands(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("menu_bunrui", [this] { menu_bunrui_Click(); });
}

void CategoryCommands::menu_bunrui_Click() {
    CategoryEditor editor(m_ctx);
    editor.showModal();
}

} // namespace category
