#include "app/instance_lock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace app {

namespace {

constexpr std::string_view LOCK_SUFFIX = ".lock";
// A lock found held may be one that an ending copy is just clearing away.
constexpr int TRIES = 5;
constexpr auto RETRY_AFTER = std::chrono::milliseconds(20);

std::string users_lock_folder() {
    return "/tmp/tsuzurimaru-" + std::to_string(::getuid());
}

// The folder, made if need be, opened only when it is the user's own folder and no link;
// loosened permissions are tightened again, since no one else's lock counts there. -1 when
// it cannot be used.
int open_private_folder(const std::string& path) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat folder {};
    if (::fstat(fd, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::getuid() ||
        ((folder.st_mode & 07777) != S_IRWXU && ::fchmod(fd, S_IRWXU) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether fd, locked, is still the file the name stands for: a copy that ends removes its
// lock file while it holds it, and whoever opened that file before has locked a file gone.
bool still_named(int folderFd, const std::string& name, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           same_file(held, named);
}

bool owned(int fd) {
    struct stat file {};
    return ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::getuid();
}

// Removes the lock files no copy holds, those of copies that were killed.
void clear_unheld(int folderFd) {
    const int listed = ::dup(folderFd);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.ends_with(LOCK_SUFFIX))
            continue;
        const int fd = ::openat(folderFd, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(folderFd, name, fd))
            ::unlinkat(folderFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

InstanceLock::InstanceLock() : InstanceLock(users_lock_folder()) {}

InstanceLock::InstanceLock(std::string lockFolder) : m_folder(std::move(lockFolder)) {}

InstanceLock::~InstanceLock() {
    release();
}

bool InstanceLock::acquire(const QString& directory) {
    if (m_fd >= 0)
        return true;
    struct stat folder {};
    // A folder that cannot be looked at is refused later as not writable.
    if (::stat(QFile::encodeName(directory).constData(), &folder) != 0)
        return true;
    if (m_folderFd < 0)
        m_folderFd = open_private_folder(m_folder);
    // Where no lock can be had at all, the program runs rather than refuse for ever, and
    // no one else's folder can keep it from starting.
    if (m_folderFd < 0) {
        m_unchecked = QStringLiteral("フォルダ「%1」を自分だけのフォルダとして使えないため、"
                                     "二重起動を確かめずに起動します。")
                          .arg(QFile::decodeName(m_folder.c_str()));
        return true;
    }
    m_name = std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) +
             std::string(LOCK_SUFFIX);
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        const int fd =
            ::openat(m_folderFd, m_name.c_str(),
                     O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, S_IRUSR | S_IWUSR);
        // A file someone else put there while the folder was open to others counts for nothing.
        if (fd < 0) {
            if (errno == EACCES && ::unlinkat(m_folderFd, m_name.c_str(), 0) == 0)
                continue;
            break;
        }
        if (!owned(fd)) {
            ::unlinkat(m_folderFd, m_name.c_str(), 0);
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (!held)
                break;
            if (attempt + 1 == TRIES)
                return false;
            std::this_thread::sleep_for(RETRY_AFTER);
            continue;
        }
        if (still_named(m_folderFd, m_name, fd)) {
            m_fd = fd;
            m_unchecked.clear();
            return true;
        }
        ::close(fd);
    }
    m_unchecked = QStringLiteral("フォルダ「%1」にロックを置けないため、"
                                 "二重起動を確かめずに起動します。")
                      .arg(QFile::decodeName(m_folder.c_str()));
    return true;
}

void InstanceLock::release() {
    if (m_fd >= 0) {
        // Removed while still held: whoever opened it meanwhile sees it gone once locked.
        ::unlinkat(m_folderFd, m_name.c_str(), 0);
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_folderFd >= 0) {
        clear_unheld(m_folderFd);
        ::close(m_folderFd);
        m_folderFd = -1;
    }
}

} // namespace app
