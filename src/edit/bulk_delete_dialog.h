#pragma once

#include "ui/context.h"

#include <memory>

namespace edit {

ui::WindowLayout bulk_delete_layout();

// F_zensakujo: deletes every memo of one category, and the category, without asking again.
class BulkDeleteDialog final {
public:
    explicit BulkDeleteDialog(ui::Context& ctx);
    void showModal();

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace edit
