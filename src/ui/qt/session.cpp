/*
 * Shows messages and questions over the window in front until the session has ended, either at
 * once or from the event loop.
 */
#include "ui/qt/session.h"

#include "store/limits.h"
#include "ui/platform.h"
#include "ui/qt/message_box.h"
#include "ui/qt/sjis_bridge.h"

#include <QApplication>
#include <QTimer>

namespace ui::qt {

namespace {

QWidget* active_window() {
    QWidget* parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

void Session::tell(const QString& text, int style, const QString& title) const {
    if (m_ended)
        return;
    show_message_box(active_window(), text, style, title);
}

bool Session::ask(const QString& text, const QString& title) const {
    return !m_ended && ask_yes_no(active_window(), text, title);
}

void Session::complainLater(const QString& text) const {
    // Holds the session weakly, so a message still pending when the session is destroyed is
    // dropped. The Session must be owned by a shared_ptr.
    QTimer::singleShot(0, qApp, [self = weak_from_this(), text] {
        if (auto session = self.lock())
            session->tell(text, MB_STOP, qstring_of(store::app_title()));
    });
}

} // namespace ui::qt
