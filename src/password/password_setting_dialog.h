#pragma once

#include "ui/context.h"

#include <memory>

namespace password {

ui::WindowLayout password_setting_layout();

// F_pass: takes a new password twice, or erases the stored one. Either change is written to
// the settings file before the dialog closes, so it survives an abnormal end.
class PasswordSettingDialog final {
public:
    explicit PasswordSettingDialog(ui::Context& ctx);
    void showModal();

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Sets the new password; false, the user told, when it could not be made.
    bool store_password(const QByteArray& typed);
    void save_settings();

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace password
