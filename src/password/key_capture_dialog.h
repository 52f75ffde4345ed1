#pragma once

#include "password/typed_keys.h"
#include "ui/context.h"

#include <memory>

namespace password {

// How a prompt for the stored password ended.
struct CapturedAnswer {
    bool confirmed = false;    // "OK" was pressed
    bool typedNothing = false; // ... with no key pressed before it
    bool matches = false;      // ... and the keys pressed are the stored password
};

// The workings shared by F_passin and F_nowpass: every key press in Text1 is taken as
// typed, Backspace, Enter and Escape included, and shown as one asterisk; "OK" checks the
// keys against the stored password, "Cansel" and closing the window drop them.
class KeyCaptureDialog final {
public:
    KeyCaptureDialog(ui::Context& ctx, const ui::WindowLayout& layout);
    CapturedAnswer showModal();

private:
    void Form_Load();
    QByteArray Text1_KeyPress(const QByteArray& typed);
    void Command1_Click();
    void Command2_Click();

    ui::Context& m_ctx;
    std::unique_ptr<ui::Window> m_window;
    TypedKeys m_typed;
    CapturedAnswer m_answer;
};

} // namespace password
