/*
 * Centres a dialog over the main window: top 50, height 600 and a dialog height of 200 give top
 * 250.
 */
#include "password/centre_dialog.h"

namespace password {

void centre_over(ui::Window& dialog, const ui::Window& main) {
    const ui::Rect owner = main.geometry();
    const ui::Rect own = dialog.geometry();
    dialog.move(owner.left + (owner.width - own.width) / 2,
                owner.top + (owner.height - own.height) / 2);
}

} // namespace password
