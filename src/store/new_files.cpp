#include "store/new_files.h"

#include "store/atomic_write.h"
#include "store/write_cause.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

QString system_reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString name_taken() {
    return QStringLiteral("同じ名前のファイルがあります");
}

// Taking the name with O_EXCL makes the check and the creation one step: an errno, or 0.
int reserve_name(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace

FileCreated create_new_file(const QString& path, const QByteArray& bytes) {
    if (const int error = reserve_name(path); error == EEXIST)
        return {true, WriteResult::failure(path, name_taken())};
    else if (error != 0)
        return {false, WriteResult::failure(path, system_reason(error),
                                            cause_of_write_failure(path, bytes.size()))};
    // The contents replace the empty file this run made, in one rename.
    WriteResult written = replace_file(path, bytes);
    if (!written.ok)
        QFile::remove(path);
    return {false, written};
}

WriteResult rename_to_new_name(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const auto failed = [&](int error) {
        return WriteResult::failure(from, error == EEXIST ? name_taken() : system_reason(error),
                                    cause_of_write_failure(to, 0));
    };
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return WriteResult::success();
    // FUSE drivers (exFAT among them) and some network file systems refuse the flag: the
    // name is then taken first, and the rename goes over the empty file this run made.
    if (const int error = errno; error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return failed(error);
    if (const int error = reserve_name(to); error != 0)
        return failed(error);
    if (::rename(source.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return failed(error);
    }
    return WriteResult::success();
}

} // namespace store
