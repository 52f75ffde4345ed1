#pragma once

#include "ui/context.h"

#include <memory>

namespace tidy {

ui::WindowLayout tidy_dialog_layout();

// F_seiri: repairs the memo index for body files that have gone, saves and ends the
// program so that the next start reads the repaired files.
class TidyDialog final {
public:
    explicit TidyDialog(ui::Context& ctx);
    void showModal();

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
};

} // namespace tidy
