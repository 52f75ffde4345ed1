#include "store/whole_file.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

WholeFile unreadable(const QString& reason) {
    return {WholeFile::Status::Unreadable, {}, reason};
}

// 0 when anything at all, a link to nothing included, goes by that name; ENOENT when
// nothing does.
int lstat_error(const QByteArray& native) {
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0 ? 0 : errno;
}

} // namespace

WholeFile read_whole_file(const QString& path) {
    if (const int error = lstat_error(QFile::encodeName(path)); error == ENOENT)
        return {};
    else if (error != 0)
        return unreadable(read_error_reason(error));
    WholeFile read = read_regular_file(path, std::nullopt);
    // Something goes by the name, so a file the open cannot find is a link to nothing.
    if (read.status == WholeFile::Status::Missing)
        return unreadable(read_error_reason(ENOENT));
    return read;
}

WholeFile check_folder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (const int error = lstat_error(native); error == ENOENT)
        return {};
    else if (error != 0)
        return unreadable(read_error_reason(error));
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return unreadable(read_error_reason(errno));
    if (!S_ISDIR(st.st_mode))
        return unreadable(QStringLiteral("フォルダではありません"));
    // Listing needs read permission, opening the bodies in it search permission.
    if (::access(native.constData(), R_OK | X_OK) != 0)
        return unreadable(read_error_reason(errno));
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return unreadable(read_error_reason(errno));
    errno = 0;
    while (::readdir(dir)) {
    }
    const int listed = errno;
    ::closedir(dir);
    if (listed != 0)
        return unreadable(read_error_reason(listed));
    return {WholeFile::Status::Ok, {}, {}};
}

} // namespace store
