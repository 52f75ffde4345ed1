#pragma once

#include "ui/context.h"

namespace password {

// The main window's menu entry "ﾊﾟｽﾜｰﾄﾞ設定": asks for the current password, if one is set,
// before the password may be changed or erased.
class PasswordMenu final {
public:
    explicit PasswordMenu(ui::Context& ctx);

private:
    void MENU_PASS_Click();

    ui::Context& m_ctx;
};

} // namespace password
