#pragma once

#include "store/write_result.h"

#include <QString>

#include <optional>

#include <sys/types.h>

namespace store {

struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

struct BookFolders {
    std::optional<FolderId> base;
    std::optional<FolderId> memo;
};

// Nothing where the path cannot be looked at.
std::optional<FolderId> folder_id(const QString& path);

} // namespace store
