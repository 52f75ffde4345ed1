/*
 * Lets a row through unasked unless it is secret and a password is set; otherwise one prompt
 * decides, and only a confirmed, non-empty, matching answer passes.
 */
#include "password/password_gate.h"

#include "password/mismatch_message.h"
#include "password/password_entry_dialog.h"

namespace password {

bool password_gate(ui::Context& ctx, int row) {
    if (!ctx.store.row_is_secret(row) || !ctx.store.password_set())
        return true;
    ctx.main.setText("Text1", {});
    const CapturedAnswer answer = ask_password_entry(ctx);
    // Cancelling or confirming an empty entry refuses without a message.
    if (!answer.confirmed || answer.typedNothing)
        return false;
    if (!answer.matches) {
        ctx.platform.messageBox(
            mismatch_message(u8"パスワードが間違っています。", ctx.store.settings[0]), ui::MB_OK,
            {});
        return false;
    }
    return true;
}

} // namespace password
