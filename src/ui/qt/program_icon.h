#pragma once

#include <QIcon>

namespace ui::qt {

// The icon window managers read from the window itself: the picture the desktop entry names,
// built into the program at the size they show, so no icon theme is searched before the
// first window is on the screen.
QIcon program_icon();

} // namespace ui::qt
