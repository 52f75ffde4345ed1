#pragma once

#include "ui/context.h"

#include <memory>

namespace category {

ui::WindowLayout category_editor_layout();

// F_bunrui: moves and deletes the user's categories in place. "全部" (entry 1) is never
// listed, so it stays first; the editor is left only through "終了", which saves.
class CategoryEditor final {
public:
    explicit CategoryEditor(ui::Context& ctx);
    void showModal();

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // List position p shows table entry p + 2; -1 when nothing valid is selected.
    int selected_position() const;
    void refill_list();
    void tell(const char8_t* message);

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace category
