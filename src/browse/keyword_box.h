#pragma once

#include "store/memo_store.h"
#include "ui/window.h"

namespace browse {

// Fills the drop-down list of the keyword box with the 20 entries of the keyword history,
// empty ones too. Its text is the caller's to set.
void refill_keyword_box(ui::Window& main, const store::MemoStore& store);

} // namespace browse
