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
    // The client area is laid out after the window's own resize event: its resizes count
    // as the window's too, so the controls follow the area's final size.
    void watchClientArea(QWidget& area);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    FrameHooks m_hooks;
    CloseGate m_gate;
    QWidget* m_area = nullptr;
};

} // namespace ui::qt
