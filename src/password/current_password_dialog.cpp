/*
 * Asks for the stored password and reduces the captured answer to one of three results. The layout
 * has to name its controls Text1, Command1 and Command2, because KeyCaptureDialog attaches its
 * handlers to those names.
 */
#include "password/current_password_dialog.h"

#include "password/key_capture_dialog.h"
#include "text/sjis.h"

namespace password {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

ui::WindowLayout current_password_layout() {
    const QByteArray label = sj(u8"現在のパスワードを入力して下さい。");
    return {
        "F_nowpass",
        sj(u8"パスワード設定"),
        4605,
        1485,
        {192, 255, 255},
        {
            {"Label1", ControlKind::Label, label, 240, 120, 4080, 270},
            {"Text1", ControlKind::KeyCapture, {}, 120, 480, 4335, 405, 0, label},
            {"Command1", ControlKind::Button, "OK", 780, 960, 1155, 435, 1},
            {"Command2", ControlKind::Button, "Cansel", 2700, 960, 1155, 435, 2},
        },
        {},
        ui::Frame::NoCloseBox,
    };
}

CurrentPassword ask_current_password(ui::Context& ctx) {
    KeyCaptureDialog dialog(ctx, current_password_layout());
    const CapturedAnswer answer = dialog.showModal();
    // Tested first, since a cancelled prompt also has matches set to false and would otherwise be
    // reported as Ng.
    if (!answer.confirmed)
        return CurrentPassword::Cansel;
    return answer.matches ? CurrentPassword::Ok : CurrentPassword::Ng;
}

} // namespace password
