/*
 * Builds the window that sets or erases the password and carries out its buttons. Setting compares
 * the two boxes, hashes the first through store_password into settings[0] and then saves; erasing
 * empties settings[0] and saves. In both cases the store in memory changes first, because
 * save_settings writes from it, and the window closes last. A refused entry or a failed hash
 * leaves the stored value as it was and the window open for another try.
 */
#include "password/password_setting_dialog.h"

#include "password/password_hash.h"
#include "password/secret_bytes.h"
#include "store/store_files.h"
#include "store/synced_saves.h"
#include "text/sjis.h"
#include "ui/centre_over.h"
#include "ui/report.h"

namespace password {

namespace {

using text::sj;
using ui::ControlKind;

const QByteArray& dialog_title() {
    static const QByteArray title = sj(u8"パスワード設定");
    return title;
}

} // namespace

ui::WindowLayout password_setting_layout() {
    const QByteArray first = sj(u8"１回目");
    const QByteArray second = sj(u8"２回目");
    return {
        "F_pass",
        dialog_title(),
        6450,
        3525,
        {255, 255, 224},
        {
            {"Text1", ControlKind::PasswordBox, {}, 1320, 1980, 4575, 405, 0, first},
            {"Text2", ControlKind::PasswordBox, {}, 1320, 2520, 4575, 405, 1, second},
            ui::wrapped_label("Label1",
                              sj(u8"パスワードを設定すると、［SECRET］マークを付けたメモを見るた"
                                 u8"めにはパスワードの入力が必要となります。"),
                              120, 120, 6255, 615, 2),
            ui::wrapped_label(
                "Label2",
                sj(u8"パスワードを忘れてしまうと調べる方法はありませんので、充分ご注意下さい。"),
                120, 840, 6255, 615, 3),
            {"Label3", ControlKind::Label, sj(u8"以下に、パスワードを２回入力してください。"), 840,
             1620, 5040, 270, 4},
            {"Label4", ControlKind::Label, first, 480, 2040, 720, 270, 5},
            {"Label5", ControlKind::Label, second, 480, 2580, 720, 270, 6},
            {"Command1", ControlKind::Button, sj(u8"設定"), 4800, 3000, 1515, 435, 7},
            {"Command2", ControlKind::Button, sj(u8"中止"), 3060, 3000, 1515, 435, 8},
            {"Command3", ControlKind::Button, sj(u8"ﾊﾟｽﾜｰﾄﾞ消去"), 1320, 3000, 1515, 435, 9},
        },
    };
}

PasswordSettingDialog::PasswordSettingDialog(ui::Context& ctx)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(password_setting_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
    m_window->onClick("Command3", [this] { Command3_Click(); });
    // A close request takes the same path as Command2, so it leaves without storing what was
    // typed.
    m_window->onCloseRequest([this] { Command2_Click(); });
}

void PasswordSettingDialog::showModal() {
    m_window->showModal();
}

void PasswordSettingDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    m_window->setFocus("Text1");
}

void PasswordSettingDialog::Command1_Click() {
    // Neither copy is const, because wipe overwrites both at the end.
    QByteArray first = m_window->text("Text1");
    QByteArray second = m_window->text("Text2");
    // Only the first box is tested for emptiness: a filled first box with an empty second one gets
    // the mismatch message instead.
    if (first.isEmpty()) {
        m_ctx.platform.messageBox(sj(u8"１回目のパスワードを入力してください"), ui::MB_OK,
                                  dialog_title());
    } else if (first != second) {
        m_ctx.platform.messageBox(sj(u8"１回目と２回目のパスワードが違います"), ui::MB_OK,
                                  dialog_title());
    } else if (store_password(first)) {
        save_settings();
        m_window->close();
    }
    // Placed after the whole chain with no early return above, so refused entries are wiped as
    // well as accepted ones.
    wipe(first);
    wipe(second);
}

void PasswordSettingDialog::Command2_Click() {
    m_window->close();
}

void PasswordSettingDialog::Command3_Click() {
    // An empty entry stands for no password, so fold_conflict_copies may later fill it from a
    // conflict copy of the settings that still holds one.
    m_ctx.store.settings[0].clear();
    save_settings();
    m_ctx.platform.messageBox(sj(u8"パスワードを消去しました。"), ui::MB_OK, dialog_title());
    m_window->close();
}

// The hash is made before the store is touched, so running out of memory keeps the old password in
// force.
bool PasswordSettingDialog::store_password(const QByteArray& typed) {
    std::optional<QByteArray> hashed = scramble_password(typed);
    if (!hashed) {
        m_ctx.platform.messageBox(
            sj(u8"メモリーが足りないため、パスワードを設定できませんでした。"
               u8"\r\nほかのプログラムを終了してから、もう一度設定してください。"),
            ui::MB_STOP, dialog_title());
        return false;
    }
    m_ctx.store.settings[0] = std::move(*hashed);
    return true;
}

// The main window's current placement is handed over too, as sync_ini takes it together with the
// store.
void PasswordSettingDialog::save_settings() {
    ui::report_write(m_ctx.platform, store::sync_ini(m_ctx.store, ui::placement_of(m_ctx.main)));
}

} // namespace password
