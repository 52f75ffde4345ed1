#include "ui/qt/grid_style.h"

namespace ui::qt {

// Item views put this margin plus one pixel on each side of a cell's text.
int GridStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    if (metric == PM_FocusFrameHMargin)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace ui::qt
