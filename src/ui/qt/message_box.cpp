#include "ui/qt/message_box.h"

#include "ui/platform.h"

#include <QMessageBox>

namespace ui::qt {

void show_message_box(QWidget* parent, const QString& text, int style, const QString& title) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(parent);
    box.setObjectName(QLatin1String(MESSAGE_BOX_NAME));
    box.setIcon(style == MB_STOP ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    box.setAccessibleName(shown);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace ui::qt
