#pragma once

#include "ui/window.h"
#include "ui/window_layout.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

// What a user relies on in any window, whatever its numbers: every control can be seen
// and reached, and Tab walks them in a sensible order.
namespace fake {

struct Placed {
    std::string name;
    ui::Rect rect;
};

// The controls where the window's description puts them.
std::vector<Placed> described(const ui::WindowLayout& layout);
// The controls where the window has them now.
std::vector<Placed> placed(const ui::Window& window, const ui::WindowLayout& layout);

// Each control lies whole inside a client area of that size, and no two overlap.
void expect_inside_and_apart(const std::vector<Placed>& controls, double client_width,
                             double client_height);
void expect_inside_and_apart(const ui::WindowLayout& layout);

// What each control says to the user: its caption, or for a box without one the name a
// screen reader gives it.
std::map<std::string, QByteArray> what_each_control_says(const ui::WindowLayout& layout);

// The controls Tab visits, in the order it visits them.
std::vector<std::string> tab_order(const ui::WindowLayout& layout);

} // namespace fake
