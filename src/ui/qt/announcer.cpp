#include "ui/qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui::qt {

namespace {

class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const Announcer*>(widget())->said();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* notification_factory(const QString&, QObject* object) {
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new NotificationAccessible(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    // The factory must be there before the widget's interface is first asked for.
    static const bool installed = [] {
        QAccessible::installFactory(notification_factory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void Announcer::say(const QString& text) {
    m_said = text;
    setAccessibleName(text);
    // Shown anew, the notification is read out with its name.
    hide();
    show();
}

} // namespace ui::qt
