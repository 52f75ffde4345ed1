/*
 * Shows a modal dialog that drops memo records' links to lost body files, then saves and ends the
 * program. The layout names the controls and the constructor attaches handlers by those names, so
 * both places must agree. The repair changes the store in memory, and the save that follows takes
 * that changed store; cancelling only closes the window.
 */
#include "tidy/tidy_dialog.h"

#include "store/synced_saves.h"
#include "text/sjis.h"
#include "tidy/forget_missing_bodies.h"
#include "ui/centre_over.h"
#include "ui/report.h"

namespace tidy {

namespace {

using text::sj;
using ui::ControlKind;

} // namespace

ui::WindowLayout tidy_dialog_layout() {
    return {
        "F_seiri",
        sj(u8"メモファイルの整理"),
        6915,
        2160,
        {0, 255, 0},
        {
            ui::wrapped_label(
                "Label1",
                sj(u8"メモファイルの整理を実行すると、綴り丸のディレクトリ内のファイルの整合を取り"
                   u8"直します。"),
                120, 60, 6735, 555, 0),
            ui::wrapped_label(
                "Label2",
                sj(u8"『ファイルが見つかりません』というエラーが出たときには、メモファイルの整理を"
                   u8"実行してください。"),
                120, 720, 6795, 555, 1),
            {"Command1", ControlKind::Button, sj(u8"実行"), 3960, 1560, 1215, 495, 2},
            {"Command2", ControlKind::Button, sj(u8"中止"), 5400, 1560, 1215, 495, 3},
        },
        {},
        ui::Frame::Dialog,
    };
}

TidyDialog::TidyDialog(ui::Context& ctx)
    : m_ctx(ctx), m_window(ctx.platform.createWindow(tidy_dialog_layout(), &ctx.main)) {
    m_window->onLoad([this] { Form_Load(); });
    m_window->onClick("Command1", [this] { Command1_Click(); });
    m_window->onClick("Command2", [this] { Command2_Click(); });
    // Closing by the window frame goes the same way as the cancel button, so the store stays
    // untouched.
    m_window->onCloseRequest([this] { Command2_Click(); });
}

void TidyDialog::showModal() {
    m_window->showModal();
}

void TidyDialog::Form_Load() {
    ui::centre_over(*m_window, m_ctx.main);
    m_window->setFocus("Command1");
}

void TidyDialog::Command1_Click() {
    // This must come before the save below, which would otherwise write the records with their old
    // memo numbers.
    forget_missing_bodies(m_ctx.store);
    m_ctx.platform.messageBox(sj(u8"一度【綴り丸】を終了しますので、\r再起動してお使い下さい。"),
                              ui::MB_OK, sj(u8"メモファイルの整理を完了しました"));
    // The tidy has always ended without the keywords searched in the run.
    const std::vector<store::WriteResult> failures = store::sync_all(
        m_ctx.store, ui::placement_of(m_ctx.main), store::KeywordHistory::LeftAsItWas);
    // The dialog is gone before a failed save leads to a question, and answering No returns to the
    // main window.
    m_window->close();
    // No keeps the repair in memory, for an exit once the files can be written.
    if (failures.empty() || ui::end_without_saving(m_ctx.platform, failures))
        m_ctx.platform.endProgram();
}

void TidyDialog::Command2_Click() {
    m_window->close();
}

} // namespace tidy
