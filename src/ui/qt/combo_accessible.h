#pragma once

#include <QAccessibleInterface>

namespace ui::qt {

// Qt names an editable combo box after its text on Linux; a screen reader and the
// automation that find a control by its name need the caption of its label instead.
// Installed once, it gives every combo box with an accessible name that name.
void install_combo_accessible();

} // namespace ui::qt
