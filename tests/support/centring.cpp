/*
 * Expects equal margins on opposite sides: a main window 800 wide at 100 puts a 300 wide dialog at
 * 350.
 */
#include "centring.h"

#include <gtest/gtest.h>

namespace fake {

void expect_centred_over(const ui::Window& dialog, const ui::Window& main) {
    const ui::Rect outer = main.geometry();
    const ui::Rect own = dialog.geometry();
    EXPECT_DOUBLE_EQ(own.left, outer.left + (outer.width - own.width) / 2);
    EXPECT_DOUBLE_EQ(own.top, outer.top + (outer.height - own.height) / 2);
}

} // namespace fake
