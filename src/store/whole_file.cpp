#include "store/whole_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

QString reason_of(int error) {
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("読み取りが許可されていません (%1)").arg(system);
    case EIO:
        return QStringLiteral("読み取り中に入出力エラーが起きました (%1)").arg(system);
    case ENOENT:
        return QStringLiteral("リンク先がありません (%1)").arg(system);
    default:
        return system;
    }
}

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
    const QByteArray native = QFile::encodeName(path);
    if (const int error = lstat_error(native); error == ENOENT)
        return {};
    else if (error != 0)
        return unreadable(reason_of(error));
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return unreadable(reason_of(errno));
    WholeFile result;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = unreadable(reason_of(errno));
    } else if (S_ISDIR(st.st_mode)) {
        result = unreadable(QStringLiteral("ファイルではなくフォルダです"));
    } else if (!S_ISREG(st.st_mode)) {
        result = unreadable(QStringLiteral("普通のファイルではありません"));
    } else {
        result.status = WholeFile::Status::Ok;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                result.bytes.append(buffer, n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                result = unreadable(reason_of(errno));
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

WholeFile check_folder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (const int error = lstat_error(native); error == ENOENT)
        return {};
    else if (error != 0)
        return unreadable(reason_of(error));
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return unreadable(reason_of(errno));
    if (!S_ISDIR(st.st_mode))
        return unreadable(QStringLiteral("フォルダではありません"));
    // Listing needs read permission, opening the bodies in it search permission.
    if (::access(native.constData(), R_OK | X_OK) != 0)
        return unreadable(reason_of(errno));
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return unreadable(reason_of(errno));
    errno = 0;
    while (::readdir(dir)) {
    }
    const int listed = errno;
    ::closedir(dir);
    if (listed != 0)
        return unreadable(reason_of(listed));
    return {WholeFile::Status::Ok, {}, {}};
}

} // namespace store
