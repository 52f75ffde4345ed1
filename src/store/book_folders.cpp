/*
 * Identifies a path by device and inode; stat follows links, so a link and its target compare
 * equal.
 */
#include "store/book_folders.h"

#include <QFile>

#include <sys/stat.h>

namespace store {

std::optional<FolderId> folder_id(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FolderId{info.st_dev, info.st_ino};
}

} // namespace store
