#include "ui/qt/menu_bar.h"

#include "ui/qt/sjis_bridge.h"

#include <QMenuBar>

namespace ui::qt {

namespace {

using Clicked = std::function<void(const std::string& name)>;

void add_items(QWidget& parent, const std::vector<MenuLayout>& items, const Clicked& clicked);

void add_item(QWidget& parent, const MenuLayout& item, const Clicked& clicked) {
    const QString name = QString::fromLatin1(item.name);
    const QString caption = qstring_of(item.caption);
    if (caption.isEmpty()) {
        auto* separator = new QAction(&parent);
        separator->setSeparator(true);
        separator->setObjectName(name);
        parent.addAction(separator);
        return;
    }
    if (item.items.empty()) {
        auto* action = new QAction(caption, &parent);
        action->setObjectName(name);
        // Queued, so that whoever triggered the item (a screen reader or automation
        // through the accessibility bus) gets its answer before a dialog of the handler waits.
        QObject::connect(
            action, &QAction::triggered, &parent,
            [clicked, name = std::string(item.name)] { clicked(name); }, Qt::QueuedConnection);
        parent.addAction(action);
        return;
    }
    auto* menu = new QMenu(caption, &parent);
    menu->setObjectName(name);
    menu->setAccessibleName(caption);
    menu->menuAction()->setObjectName(name);
    // Opening a menu is its click: the program readies the items there.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [clicked, name = std::string(item.name)] { clicked(name); });
    add_items(*menu, item.items, clicked);
    parent.addAction(menu->menuAction());
}

void add_items(QWidget& parent, const std::vector<MenuLayout>& items, const Clicked& clicked) {
    for (const MenuLayout& item : items)
        add_item(parent, item, clicked);
}

} // namespace

void build_menu_bar(QMenuBar& bar, const std::vector<MenuLayout>& menus, const Clicked& clicked) {
    add_items(bar, menus, clicked);
}

} // namespace ui::qt
