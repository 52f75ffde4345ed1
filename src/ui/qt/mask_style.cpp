/*
 * Answers the password mask hint itself and passes each other hint on to the style it wraps.
 */
#include "ui/qt/mask_style.h"

namespace ui::qt {

int MaskStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace ui::qt
