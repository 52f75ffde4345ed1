#pragma once

#include "ui/window_layout.h"

#include <functional>
#include <string>
#include <vector>

class QMenuBar;

namespace ui::qt {

// Fills a menu bar; clicked receives the name of each item chosen and of each menu opened.
void build_menu_bar(QMenuBar& bar, const std::vector<MenuLayout>& menus,
                    const std::function<void(const std::string& name)>& clicked);

} // namespace ui::qt
