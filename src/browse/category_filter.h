#pragma once

#include "store/memo_store.h"
#include "ui/window.h"

namespace browse {

// Fills the category filter "分類" above the memo list with the category list as it is now,
// "全部" first. Its text is the caller's to set.
void refill_category_filter(ui::Window& main, const store::MemoStore& store);

} // namespace browse
