#pragma once

#include "ui/context.h"

namespace browse {

// The submenu "並べ替え": reorders the whole memo table, which the memo index keeps.
class SortMenu final {
public:
    explicit SortMenu(ui::Context& ctx);

private:
    void Menu_narabi_kousin_Click();
    void Menu_narabe_bunrui_Click();
    void Menu_narabe_hiduke_Click();

    ui::Context& m_ctx;
};

} // namespace browse
