/*
 * Ties the menu entry to a modal dialog that lives only as long as its handler.
 */
#include "tidy/tidy_commands.h"

#include "tidy/tidy_dialog.h"

namespace tidy {

TidyCommands::TidyCommands(ui::Context& ctx) : m_ctx(ctx) {
    m_ctx.main.onClick("Menu_seiri", [this] { Menu_seiri_Click(); });
}

void TidyCommands::Menu_seiri_Click() {
    TidyDialog dialog(m_ctx);
    dialog.showModal();
}

} // namespace tidy
