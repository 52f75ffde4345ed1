/*
 * Names a 9-point family, with a sans-serif hint should it be absent.
 */
#include "ui/qt/program_font.h"

namespace ui::qt {

QFont program_font() {
    QFont font(QStringLiteral("Noto Sans CJK JP"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace ui::qt
