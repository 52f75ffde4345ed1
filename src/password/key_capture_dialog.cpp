/*
 * Collects key presses in m_typed and checks them against the stored password on confirmation.
 * showModal returns m_answer, which the button handlers fill in before they close the window. Both
 * handlers also clear the typed keys, so none remain after the prompt.
 */
#include "password/key_capture_dialog.h"

#include "password/password_hash.h"
#include "ui/centre_over.h"

namespace password {

KeyCaptureDialog::KeyCaptureDialog(ui::Context& ctx, const ui::WindowLayout& layout)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(layout, &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onKeyPress("Text1",
                         [this](const QByteArray& typed) { return Text1_KeyPress(typed); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
    m_window->onCloseRequest([this] { Command2_Click(); });
}

CapturedAnswer KeyCaptureDialog::showModal() {
    // Reset so that an earlier answer cannot be returned again.
    m_answer = {};
    m_window->showModal();
    return m_answer;
}

void KeyCaptureDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    m_typed.clear();
    m_window->setFocus("Text1");
}

QByteArray KeyCaptureDialog::Text1_KeyPress(const QByteArray& typed) {
    return m_typed.press(typed);
}

void KeyCaptureDialog::Command1_Click() {
    m_answer.confirmed = true;
    m_answer.typedNothing = m_typed.empty();
    // The keys must be compared, and typedNothing set, before m_typed is cleared.
    m_answer.matches = password_matches(m_ctx.store.settings[0], m_typed.bytes());
    m_typed.clear();
    m_window->close();
}

void KeyCaptureDialog::Command2_Click() {
    m_answer = {};
    m_typed.clear();
    m_window->close();
}

} // namespace password
