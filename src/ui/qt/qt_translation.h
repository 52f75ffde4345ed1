#pragma once

#include <QCoreApplication>

namespace ui::qt {

// Under a Japanese locale, the texts Qt draws itself (the text boxes' context menu, the
// buttons of its dialogs) come in Japanese from Debian's Qt translations. Under any other
// locale nothing is loaded, so the start pays nothing.
void install_qt_translation(QCoreApplication& application);

} // namespace ui::qt
