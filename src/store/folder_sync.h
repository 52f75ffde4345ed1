#pragma once

#include "store/write_result.h"

#include <QString>

#include <functional>

namespace store {

// Flushes the folder's own entries to the disk, so that a name just renamed into it survives
// a power cut; a failure names the folder and the reason.
WriteResult sync_folder(const QString& folder);

// What a write calls to sync its folder; a test passes its own to watch the sync or fail it.
using FolderSync = std::function<WriteResult(const QString& folder)>;

} // namespace store
