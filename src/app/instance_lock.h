#pragma once

#include <QString>

#include <string>

namespace app {

// One copy of the program per folder on each machine: an advisory lock that the kernel drops
// when the process ends however it ends. Another machine may have the same folder open
// through a network share.
//
// The locks lie in a folder of the user's alone, found the same way from every session
// whatever its environment: "/tmp/tsuzurimaru-UID", made 0700 and used only while it is the
// user's own folder and no link. Each is named for the device and inode of the folder it
// locks, and is removed when its copy ends.
class InstanceLock final {
public:
    InstanceLock();
    // Locks kept in another folder than the user's own, for tests.
    explicit InstanceLock(std::string lockFolder);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False when another process holds the lock.
    bool acquire(const QString& directory);
    // Why no lock could be taken, so the copy runs unchecked; empty when it holds its lock.
    const QString& unchecked() const { return m_unchecked; }

private:
    void release();

    std::string m_folder;
    int m_folderFd = -1;
    int m_fd = -1;
    std::string m_name;
    QString m_unchecked;
};

} // namespace app
