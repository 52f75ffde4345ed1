#pragma once

#include "ui/context.h"

namespace category {

// The main window's menu entry "分類", which opens the category editor.
class CategoryCommands final {
public:
    explicit CategoryCommands(ui::Context& ctx);

private:
    void menu_bunrui_Click();

    ui::Context& m_ctx;
};

} // namespace category
