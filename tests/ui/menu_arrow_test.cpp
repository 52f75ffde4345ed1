#include "ui/qt/deferred_icon_style.h"
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace ui::qt::testing {
namespace {

QImage picture(const QIcon& icon) {
    return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The arrow a menu bar shows when its menus do not fit is made only when it is drawn, and
// is then the desktop style's own arrow, pointing the way the text runs.
TEST(MenuArrowTest, TheOverflowArrowIsTheDesktopStylesOwn) {
    QtPlatform platform;
    const auto* style = dynamic_cast<const DeferredIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const QString desktopStyle = style->baseStyle()->name();
    EXPECT_FALSE(desktopStyle.isEmpty());
    const std::unique_ptr<QStyle> base(QStyleFactory::create(desktopStyle));
    ASSERT_TRUE(base);

    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        QMainWindow window;
        window.setLayoutDirection(direction);
        auto* arrow =
            window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        ASSERT_NE(arrow, nullptr);
        QStyleOption asked;
        asked.direction = direction;
        const QIcon expected =
            base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &asked);
        ASSERT_FALSE(expected.isNull());
        EXPECT_FALSE(arrow->icon().isNull());
        EXPECT_EQ(picture(arrow->icon()), picture(expected));
    }
}

} // namespace
} // namespace ui::qt::testing
