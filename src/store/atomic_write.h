#pragma once

#include "store/folder_sync.h"
#include "store/private_mode.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

namespace store {

// Replaces the file at path with exactly bytes: written beside it, then renamed over it,
// so a crash or a full disk leaves the previous file whole; then sync makes the new name
// durable. A file it creates is the owner's alone where the file system keeps modes; one it
// replaces keeps its mode.
WriteResult replace_file(const QString& path, const QByteArray& bytes,
                         const FolderSync& sync = sync_folder,
                         const ChangeMode& change = change_mode);

} // namespace store
