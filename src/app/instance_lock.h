#pragma once

#include <QString>

namespace app {

// One copy of the program per folder: an advisory lock on the program directory itself,
// which the kernel drops when the process ends however it ends, and which leaves no file.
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
