/*
 * Describes the password prompt as a plain layout and runs it modally through KeyCaptureDialog,
 * whose CapturedAnswer goes back to the caller unchanged.
 */
#include "password/password_entry_dialog.h"

#include "store/limits.h"
#include "text/sjis.h"

namespace password {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

ui::WindowLayout password_entry_layout() {
    // One string serves both as the visible text of Label1 and as the last field of Text1, so the
    // two cannot drift apart.
    const QByteArray label = sj(u8"パスワードを入力して下さい");
    return {
        "F_passin",
        store::app_title(),
        4710,
        1740,
        {192, 255, 255},
        {
            {"Label1", ControlKind::Label, label, 660, 180, 3120, 270},
            {"Text1", ControlKind::KeyCapture, {}, 60, 600, 4575, 405, 0, label},
            {"Command1", ControlKind::Button, "OK", 600, 1140, 1335, 435, 1},
            {"Command2", ControlKind::Button, "Cansel", 2760, 1140, 1335, 435, 2},
        },
        {},
        ui::Frame::NoCloseBox,
    };
}

CapturedAnswer ask_password_entry(ui::Context& ctx) {
    KeyCaptureDialog dialog(ctx, password_entry_layout());
    return dialog.showModal();
}

} // namespace password
