#include "store/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace store {

namespace {

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same number twice, and the second close could hit a file opened since.
class Descriptor final {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads until the end of the file or until wanted bytes are in; the read's errno, or 0.
// Room reserved beforehand is filled first: the bytes may be kept for the whole run, and a
// buffer grown by a chunk only to meet the end of the file would be kept with them.
int read_up_to(int fd, qint64 wanted, QByteArray& out) {
    constexpr qint64 CHUNK = qint64{64} * 1024;
    while (wanted < 0 || out.size() < wanted) {
        const qint64 spare = out.capacity() - out.size();
        const qint64 step = spare > 0 ? spare : CHUNK;
        const qint64 room = wanted < 0 ? step : std::min(step, wanted - out.size());
        const qsizetype start = out.size();
        out.resize(start + room);
        const ssize_t got = ::read(fd, out.data() + start, static_cast<size_t>(room));
        if (got < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        if (got <= 0) {
            const int error = got == 0 ? 0 : errno;
            out.resize(start);
            return error;
        }
        out.resize(start + got);
    }
    return 0;
}

RegularFileRead unreadable(const QString& reason) {
    return {RegularFileRead::Status::Unreadable, {}, reason};
}

bool over_limit(qint64 size, std::optional<qint64> limit) {
    return limit && size > *limit;
}

} // namespace

QString read_error_reason(int error) {
    QString system = QString::fromLocal8Bit(std::strerror(error));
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

RegularFileRead read_regular_file(const QString& path, std::optional<qint64> limit) {
    using Status = RegularFileRead::Status;
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return unreadable(read_error_reason(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return unreadable(read_error_reason(errno));
    if (S_ISDIR(info.st_mode))
        return unreadable(QStringLiteral("ファイルではなくフォルダです"));
    if (!S_ISREG(info.st_mode))
        return unreadable(QStringLiteral("普通のファイルではありません"));
    if (over_limit(info.st_size, limit))
        return {Status::TooLarge, {}, {}};
    QByteArray bytes;
    // One byte more than the file holds tells its end without growing the buffer.
    bytes.reserve(static_cast<qsizetype>(limit ? std::min<qint64>(info.st_size + 1, *limit + 1)
                                               : info.st_size + 1));
    // A file that grew since it was looked at counts as it is read.
    if (const int error = read_up_to(file.get(), limit ? *limit + 1 : -1, bytes); error != 0)
        return unreadable(read_error_reason(error));
    return read_within_limit(std::move(bytes), limit);
}

RegularFileRead read_within_limit(QByteArray bytes, std::optional<qint64> limit) {
    if (over_limit(bytes.size(), limit))
        return {RegularFileRead::Status::TooLarge, {}, {}};
    return {RegularFileRead::Status::Ok, std::move(bytes), {}};
}

} // namespace store
