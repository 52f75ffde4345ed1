#pragma once

#include "store/memo_store.h"
#include "store/window_placement.h"
#include "store/write_result.h"

#include <vector>

namespace store {

enum class KeywordHistory { Saved, LeftAsItWas };

// Saves every store file, in the order of an exit: settings, index, categories and, unless
// left as it was, the keyword history. Each is tried even when one before it failed, so as
// much as possible reaches the disk. Answers the failures, in that order.
std::vector<WriteResult> save_all(const MemoStore& store, const WindowPlacement& placement,
                                  KeywordHistory keywords = KeywordHistory::Saved);

} // namespace store
