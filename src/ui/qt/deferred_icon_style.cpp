/*
 * Hands out the two toolbar extension arrows as icons fetched from the base style on first use;
 * other standard icons pass straight through.
 */
#include "ui/qt/deferred_icon_style.h"

#include "ui/qt/deferred_icon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace ui::qt {

DeferredIconStyle::DeferredIconStyle(const QString& base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The arrow points by the direction of the text it was asked for.
    QStyleOption asked;
    // Only the direction is kept, as option and widget may be gone when the icon is drawn.
    asked.direction = option   ? option->direction
                      : widget ? widget->layoutDirection()
                               : QGuiApplication::layoutDirection();
    // The icon may outlive the style; it then comes out empty.
    const QPointer<const QStyle> base(baseStyle());
    return QIcon(new DeferredIcon([base, which, asked] {
        return base ? base->standardIcon(which, &asked, nullptr) : QIcon();
    }));
}

void install_deferred_icon_style() {
    if (dynamic_cast<const DeferredIconStyle*>(QApplication::style()))
        return;
    // setStyle deletes the old style, so a new base is made from its name.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
}

} // namespace ui::qt
