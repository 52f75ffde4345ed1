#pragma once

#include "store/memo_store.h"
#include "store/write_result.h"

#include <QString>

#include <optional>

namespace store {

// Notes the folder and the memo folder as start-up found them.
void note_book_folders(MemoStore& store);

// A failure for writing file when the folder or the memo folder is no longer the one found
// at start-up: a share lost leaves its bare mount point under the path, a stick pulled and
// another put in leaves another folder there. Nothing while both are still the same.
std::optional<WriteResult> folder_gone(const MemoStore& store, const QString& file);

} // namespace store
