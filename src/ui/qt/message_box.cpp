#include "ui/qt/message_box.h"

#include "ui/platform.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui::qt {

namespace {

void set_up(QMessageBox& box, const QString& text, const QString& title) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setObjectName(QLatin1String(MESSAGE_BOX_NAME));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    // A screen reader announces the box by its name, then reads its text: the name is what
    // the title bar shows, which for no title is the application's name.
    box.setAccessibleName(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
}

// Qt's own captions would be English: the program loads no Qt translations.
QPushButton* add_button(QMessageBox& box, const char* name, const QString& caption,
                        const QString& mnemonic, QMessageBox::ButtonRole role) {
    QPushButton* button = box.addButton(caption + mnemonic, role);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    return button;
}

} // namespace

void show_message_box(QWidget* parent, const QString& text, int style, const QString& title) {
    QMessageBox box(parent);
    set_up(box, text, title);
    box.setIcon(style == MB_STOP ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool ask_yes_no(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(parent);
    set_up(box, text, title);
    box.setIcon(QMessageBox::Warning);
    QPushButton* yes = add_button(box, YES_BUTTON_NAME, QStringLiteral("はい"),
                                  QStringLiteral("(&Y)"), QMessageBox::YesRole);
    QPushButton* no = add_button(box, NO_BUTTON_NAME, QStringLiteral("いいえ"),
                                 QStringLiteral("(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace ui::qt
