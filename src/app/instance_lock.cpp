#include "app/instance_lock.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// The lock lives on this machine, named for the folder's device and inode: a lock on the
// folder itself would reach a second machine through a network share, where the book may
// be open at the same time, and two names of one folder still meet in one lock.
std::string lock_path(const struct stat& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && *runtime == '/' ? runtime : "/tmp";
    return dir + "/tsuzurimaru-" + std::to_string(folder.st_dev) + "-" +
           std::to_string(folder.st_ino) + "-" + std::to_string(::getuid()) + ".lock";
}

} // namespace

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::acquire(const QString& directory) {
    if (m_fd >= 0)
        return true;
    struct stat folder {};
    // A folder that cannot be looked at is refused later as not writable.
    if (::stat(QFile::encodeName(directory).constData(), &folder) != 0)
        return true;
    const int fd =
        ::open(lock_path(folder).c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
               S_IRUSR | S_IWUSR);
    // Where no lock can be had at all, the program runs rather than refuse for ever.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    m_fd = fd;
    return true;
}

} // namespace app
