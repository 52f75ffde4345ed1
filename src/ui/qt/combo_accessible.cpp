/*
 * Replaces Qt's accessible interface for named combo boxes, so that name and value are reported
 * separately and the drop-down list appears as an extra last child. The factory decides which
 * widgets get it, and the three child methods must agree on the list's index. Whatever is not
 * handled here goes to QAccessibleWidget.
 */
#include "ui/qt/combo_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace ui::qt {

namespace {

class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return combo()->accessibleName();
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The drop-down list comes after the widget's own children, as the entries to pick from.
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override {
        // The base class count is meant here, as this class's own is one higher: with 2 base
        // children, they are 0 and 1 and the list is 2.
        if (index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(combo()->view());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object() == combo()->view())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* combo_factory(const QString& className, QObject* object) {
    auto* combo = qobject_cast<QComboBox*>(object);
    // Qt also tries the base class names of a widget, so a subclass of QComboBox gets here too; a
    // null result leaves the widget to Qt's other factories.
    if (!combo || className != QLatin1String("QComboBox") || combo->accessibleName().isEmpty())
        return nullptr;
    return new ComboAccessible(combo);
}

} // namespace

void install_combo_accessible() {
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(combo_factory);
        return true;
    }();
    (void)installed;
}

} // namespace ui::qt
