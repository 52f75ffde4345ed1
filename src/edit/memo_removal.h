#pragma once

#include "store/memo_store.h"
#include "store/write_result.h"

#include <QByteArray>

// Taking memos out of the table together with their body files. A body file that is
// already gone counts as removed; one that cannot be removed keeps its memo, so the index
// never loses track of a file on the disk.
namespace edit {

// The memo at table index record; the others keep their order.
store::WriteResult delete_memo(store::MemoStore& store, int record);

// Every memo of the category, then the category itself unless one of its memos had to
// stay; entry 1 "全部" always stays. Returns the first failure.
store::WriteResult delete_category(store::MemoStore& store, const QByteArray& category);

} // namespace edit
