#include "ui/qt/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

namespace ui::qt {

MainFrame::MainFrame(FrameHooks hooks) : m_hooks(std::move(hooks)) {}

void MainFrame::closeByProgram() {
    m_gate.allow();
    if (!m_gate.handling())
        close();
}

void MainFrame::watchClientArea(QWidget& area) {
    m_area = &area;
    area.installEventFilter(this);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area && event->type() == QEvent::Resize)
        m_hooks.resized();
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    bool allowed = m_gate.takeAllowed();
    // Qt holds back the desktop's close while a dialog is open only on some platforms
    // (not on Wayland); the text typed into the dialog would be lost.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool dialogOpen = modal && modal != this;
    if (!allowed && !dialogOpen && !m_gate.handling()) {
        m_gate.setHandling(true);
        m_hooks.closeRequested();
        m_gate.setHandling(false);
        allowed = m_gate.takeAllowed();
    }
    event->setAccepted(allowed);
    if (allowed)
        emit closed();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_hooks.resized();
}

bool MainFrame::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // The frame appears around one of these, which one depending on the desktop.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::UpdateRequest:
    case QEvent::WindowActivate:
        m_hooks.frameMayHaveChanged();
        break;
    // Restored from its icon at the size it had, the window gets no resize event, and its
    // layout was skipped while it was minimised.
    case QEvent::WindowStateChange:
        if (!isMinimized())
            m_hooks.resized();
        break;
    default:
        break;
    }
    return handled;
}

void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        m_hooks.frameMayHaveChanged();
}

} // namespace ui::qt
