#pragma once

#include <QProxyStyle>

namespace ui::qt {

// The list's style: a cell keeps one pixel either side of its text instead of the style's
// three, so a ten-character date shows whole in the 1000-twip date column.
class GridStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

} // namespace ui::qt
