#pragma once

#include "ui/context.h"

#include <functional>

namespace browse {

// Refills the memo list with every memo in table order and empties the viewer.
void show_all_memos(ui::Context& ctx);

enum class Filter { Category, CategoryAndKeyword };
// Refills the memo list with the memos that pass; the viewer stays as it is.
void filter_list(ui::Context& ctx, Filter filter);
// Refills the memo list with the memos of the chosen category that pass the test; the viewer
// stays as it is.
void filter_list_by(ui::Context& ctx, const std::function<bool(const store::MemoRecord&)>& test);

} // namespace browse
