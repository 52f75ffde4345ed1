#include "ui/qt/message_box.h"

#include "ui/platform.h"

#include <QGuiApplication>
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
    // A screen reader announces the box by its name, then reads its text: the name is what
    // the title bar shows, which for no title is the application's name.
    box.setAccessibleName(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace ui::qt
