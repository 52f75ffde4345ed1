#pragma once

#include "store/memo_store.h"
#include "store/window_placement.h"
#include "store/write_result.h"

#include <vector>

// The saves of the store files where another program may change them too. Each first takes
// in what changed on disk since this run last read or wrote the file, then writes the file
// only when its bytes would change, so a sync engine sees no change where there is none.
// A file that exists but cannot be read just now is not written over.
namespace store {

WriteResult sync_ini(MemoStore& store, const WindowPlacement& placement);
WriteResult sync_index(MemoStore& store);
WriteResult sync_bunrui(MemoStore& store);
WriteResult sync_kensaku(MemoStore& store);

enum class KeywordHistory { Saved, LeftAsItWas };

// Saves every store file, in the order of an exit: settings, index, categories and, unless
// left as it was, the keyword history. Each is tried even when one before it failed, so as
// much as possible reaches the disk. Answers the failures, in that order.
std::vector<WriteResult> sync_all(MemoStore& store, const WindowPlacement& placement,
                                  KeywordHistory keywords = KeywordHistory::Saved);

// The number a new memo takes: free here, in the index on disk and in the counter on disk.
int free_memo_no_everywhere(const MemoStore& store);

} // namespace store
