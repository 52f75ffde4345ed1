/*
 * Makes the icon from a picture in Qt's compiled-in resources.
 */
#include "ui/qt/program_icon.h"

namespace ui::qt {

QIcon program_icon() {
    return QIcon(QStringLiteral(":/icons/tsuzurimaru.png"));
}

} // namespace ui::qt
