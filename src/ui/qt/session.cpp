#include "ui/qt/session.h"

#include "store/limits.h"
#include "ui/platform.h"
#include "ui/qt/message_box.h"
#include "ui/qt/sjis_bridge.h"

#include <QApplication>
#include <QTimer>

namespace ui::qt {

void Session::tell(const QString& text, int style, const QString& title) const {
    if (m_ended)
        return;
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    show_message_box(parent, text, style, title);
}

void Session::complainLater(const QString& text) const {
    QTimer::singleShot(0, qApp, [self = weak_from_this(), text] {
        if (auto session = self.lock())
            session->tell(text, MB_STOP, qstring_of(store::app_title()));
    });
}

} // namespace ui::qt
