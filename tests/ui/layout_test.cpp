/*
 * Puts each layout that every_window_layout() returns through one shared check, so that a control
 * reaching outside its window or over another control fails.
 */
#include "support/every_window.h"
#include "support/layout_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutTest, EveryControlOfEveryWindowLiesWholeInsideItAndApartFromTheOthers) {
    for (const ui::WindowLayout& layout : fake::every_window_layout())
        fake::expect_inside_and_apart(layout);
}

} // namespace
