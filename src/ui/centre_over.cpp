/*
 * Centres one window on another by halving the size difference, so a larger dialog overhangs
 * equally.
 */
#include "ui/centre_over.h"

namespace ui {

void centre_over(Window& dialog, const Window& owner) {
    const Rect outer = owner.geometry();
    const Rect own = dialog.geometry();
    dialog.move(outer.left + (outer.width - own.width) / 2,
                outer.top + (outer.height - own.height) / 2);
}

} // namespace ui
