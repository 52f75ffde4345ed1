#include "store/trash.h"

#include "store/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace store {

namespace {

// QDir::mkpath takes no permissions; the freedesktop base directory rules ask for 0700.
bool make_private_path(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    if (!make_private_path(info.absolutePath()))
        return false;
    return make_private_folder(path) || QFileInfo(path).isDir();
}

// Qt 6.4 answers true when it cannot make the home trash, having moved the file into "files"
// under the current directory, and it tries new names for ever when it cannot write an info
// file; so the home trash is made and checked here first.
bool home_trash_ready() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir::isAbsolutePath(data))
        return false;
    const QDir trash(QDir(data).filePath("Trash"));
    return make_private_path(trash.filePath("files")) &&
           make_private_path(trash.filePath("info")) &&
           QFileInfo(trash.filePath("info")).isWritable();
}

} // namespace

bool move_to_trash(const QString& path) {
    if (!home_trash_ready())
        return false;
    QString in_trash;
    if (!QFile::moveToTrash(path, &in_trash))
        return false;
    if (QDir::isAbsolutePath(in_trash) && QFileInfo::exists(in_trash))
        return true;
    // Not in a trash after all: back where it was, so that it is removed like any other.
    QFile::rename(in_trash, path);
    return false;
}

} // namespace store
