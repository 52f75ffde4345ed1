#pragma once

#include "ui/context.h"

#include <memory>

namespace edit {

ui::WindowLayout delete_dialog_layout();

// F_sakujo: the modeless confirmation of a single deletion. The main window stays usable
// while it is open, so "削除する" acts on the row current when it is pressed.
class DeleteDialog final {
public:
    explicit DeleteDialog(ui::Context& ctx);
    // Opens the dialog, or raises it when it is already open.
    void show();
    bool isOpen() const;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace edit
