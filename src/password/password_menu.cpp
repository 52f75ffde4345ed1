/*
 * Hooks the menu entry to a handler that puts the current-password check in front of the setting
 * dialog, so a wrong or cancelled answer never opens it.
 */
#include "password/password_menu.h"

#include "password/current_password_dialog.h"
#include "password/mismatch_message.h"
#include "password/password_setting_dialog.h"
#include "text/sjis.h"

namespace password {

PasswordMenu::PasswordMenu(ui::Context& ctx) : m_ctx(ctx) {
    // The handler captures this, so the object must stay alive at its address while the main
    // window can still fire the click.
    m_ctx.main.onClick("MENU_PASS", [this] { MENU_PASS_Click(); });
}

void PasswordMenu::MENU_PASS_Click() {
    if (m_ctx.store.password_set()) {
        switch (ask_current_password(m_ctx)) {
        case CurrentPassword::Cansel:
            return;
        case CurrentPassword::Ng:
            m_ctx.platform.messageBox(
                mismatch_message(u8"現在のパスワードが違います", m_ctx.store.settings[0]),
                ui::MB_OK, text::sj(u8"パスワードエラー"));
            return;
        case CurrentPassword::Ok:
            break;
        }
    }
    PasswordSettingDialog dialog(m_ctx);
    dialog.showModal();
}

} // namespace password
