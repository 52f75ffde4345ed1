/*
 * Routes Escape and the window's close button through a hook, and closes only if the program
 * allows it. The gate carries that permission from closeByProgram to whichever close path is
 * running, and marks when the hook is at work.
 */
#include "ui/qt/dialog_frame.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace ui::qt {

namespace {

Qt::WindowFlags flags_for(Frame frame) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame != Frame::NoCloseBox)
        flags |= Qt::WindowCloseButtonHint;
    if (frame == Frame::Resizable)
        flags |= Qt::WindowMinMaxButtonsHint;
    return flags;
}

} // namespace

DialogFrame::DialogFrame(QWidget* owner, Frame frame, FrameHooks hooks)
    : QDialog(owner, flags_for(frame)), m_frame(frame), m_hooks(std::move(hooks)) {}

void DialogFrame::closeByProgram() {
    m_gate.allow();
    // Called from within the hook, this only leaves the permission, which askToClose takes once
    // the hook returns.
    if (m_gate.handling())
        return;
    done(QDialog::Rejected);
    m_gate.takeAllowed();
}

void DialogFrame::reject() {
    if (m_frame != Frame::NoCloseBox && askToClose())
        done(QDialog::Rejected);
}

void DialogFrame::closeEvent(QCloseEvent* event) {
    // A permission already given is used first, so the hook is not asked again.
    const bool allowed = m_gate.takeAllowed() || askToClose();
    event->setAccepted(allowed);
}

bool DialogFrame::askToClose() {
    // A second request while the hook runs is refused, so the hook is never nested.
    if (m_gate.handling())
        return false;
    m_gate.setHandling(true);
    m_hooks.closeRequested();
    m_gate.setHandling(false);
    return m_gate.takeAllowed();
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_hooks.resized();
}

void DialogFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_hooks.frameMayHaveChanged();
}

} // namespace ui::qt
