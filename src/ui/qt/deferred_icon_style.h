#pragma once

#include <QProxyStyle>

namespace ui::qt {

// The application's style with the menu bar's overflow arrow made only when it is drawn.
// Every menu bar asks for it as it is built; made then, it loads all of Qt's image format
// plugins and the SVG library before the first window, for an arrow that shows only when
// the menus do not fit.
class DeferredIconStyle final : public QProxyStyle {
public:
    explicit DeferredIconStyle(const QString& base);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts it in place of the application's style, once; the desktop's style stays its base.
void install_deferred_icon_style();

} // namespace ui::qt
