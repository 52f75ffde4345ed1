/*
 * Centres a dialog over the main window: left 100, width 800 and a dialog width of 300 give left
 * 350.
 */
#include "edit/dialog_placement.h"

namespace edit {

void centre_over_main(ui::Window& dialog, const ui::Window& main) {
    const ui::Rect owner = main.geometry();
    const ui::Rect own = dialog.geometry();
    dialog.move(owner.left + (owner.width - own.width) / 2,
                owner.top + (owner.height - own.height) / 2);
}

} // namespace edit
