#pragma once

#include "store/memo_store.h"

namespace tidy {

// Every memo whose body file has gone becomes a memo without a body and without its
// secret mark; nothing else of a record, and no file, changes. The rows listing such a
// memo follow, so the list stays true to the table while the program goes on.
void forget_missing_bodies(store::MemoStore& store);

} // namespace tidy
