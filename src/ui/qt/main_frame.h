#pragma once

#include "ui/qt/frame_hooks.h"

#include <QMainWindow>

namespace ui::qt {

// The main window: closes only when the program says so.
class MainFrame final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(FrameHooks hooks);

    void closeByProgram();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    FrameHooks m_hooks;
    CloseGate m_gate;
};

} // namespace ui::qt
