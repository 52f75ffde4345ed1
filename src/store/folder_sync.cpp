/*
 * Opens a folder read-only and calls fsync on its descriptor, turning errno into the text of a
 * failed WriteResult.
 */
#include "store/folder_sync.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

WriteResult failure(const QString& folder, int error) {
    return WriteResult::failure(folder, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

WriteResult sync_folder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failure(folder, errno);
    const bool synced = ::fsync(fd) == 0;
    // Kept before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    return synced ? WriteResult::success() : failure(folder, error);
}

} // namespace store
