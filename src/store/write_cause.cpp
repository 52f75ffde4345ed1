#include "store/write_cause.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/statvfs.h>
#include <unistd.h>

namespace store {

namespace {

bool refused_to_owner(const QByteArray& path) {
    return ::access(path.constData(), W_OK) != 0 && errno == EACCES;
}

} // namespace

WriteResult::Cause cause_of_write_failure(const QString& path, qint64 size) {
    using Cause = WriteResult::Cause;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs fs {};
    if (::statvfs(folder.constData(), &fs) != 0)
        return Cause::Other;
    if (fs.f_flag & ST_RDONLY)
        return Cause::ReadOnlyFileSystem;
    if (refused_to_owner(folder) || (QFileInfo::exists(path) && refused_to_owner(file)))
        return Cause::NoPermission;
    // The new file is written beside the old one, so it needs room for all of it; FAT keeps
    // no count of files (f_files 0), others can run out of them.
    const qint64 block = qint64(fs.f_frsize ? fs.f_frsize : fs.f_bsize);
    const qint64 blocks_needed = (size + block - 1) / block + 1;
    if (qint64(fs.f_bavail) < blocks_needed || (fs.f_files > 0 && fs.f_favail == 0))
        return Cause::DiskFull;
    return Cause::Other;
}

} // namespace store
