#pragma once

#include <QProxyStyle>

namespace ui::qt {

// The style of a box that shows its text masked: '*' for each character, as the program has
// always shown, whatever the style's own mask character. A style sheet would do the same but
// would keep the font and colours it was polished with when the desktop's change.
class MaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

} // namespace ui::qt
