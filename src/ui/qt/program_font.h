#pragma once

#include <QFont>

namespace ui::qt {

// The font every window is drawn in. The layouts were measured in twips for a small
// Japanese font; Qt's larger default would cut their captions.
QFont program_font();

} // namespace ui::qt
