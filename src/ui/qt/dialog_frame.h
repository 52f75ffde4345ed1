#pragma once

#include "ui/qt/frame_hooks.h"
#include "ui/window_layout.h"

#include <QDialog>

namespace ui::qt {

// A dialog that closes only when the program says so; a frame without a close box also
// takes no Escape.
class DialogFrame final : public QDialog {
    Q_OBJECT
public:
    DialogFrame(QWidget* owner, Frame frame, FrameHooks hooks);

    void closeByProgram();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lets the hook decide; true when it asked for the close.
    bool askToClose();

    Frame m_frame;
    FrameHooks m_hooks;
    CloseGate m_gate;
};

} // namespace ui::qt
