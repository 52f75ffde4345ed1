#pragma once

#include <QString>

namespace app {

// One copy of the program per folder on each machine: an advisory lock that the kernel drops
// when the process ends however it ends. Another machine may have the same folder open
// through a network share.
class InstanceLock final {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False when another process holds the lock.
    bool acquire(const QString& directory);

private:
    int m_fd = -1;
};

} // namespace app
