#pragma once

#include "ui/context.h"

namespace tidy {

// The main window's menu entry "メモファイル整理", which opens the tidy dialog.
class TidyCommands final {
public:
    explicit TidyCommands(ui::Context& ctx);

private:
    void Menu_seiri_Click();

    ui::Context& m_ctx;
};

} // namespace tidy
