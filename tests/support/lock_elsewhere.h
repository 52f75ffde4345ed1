#pragma once

#include "app/instance_lock.h"

#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

namespace fake {

// A copy of the program holding a book's lock in a process of its own, as a copy started from
// another session does. Killed, it leaves its lock file behind as a crash would.
class LockElsewhere final {
public:
    using MakeLock = std::function<std::unique_ptr<app::InstanceLock>()>;
    LockElsewhere(const MakeLock& make, const QString& book);
    ~LockElsewhere();
    LockElsewhere(const LockElsewhere&) = delete;
    LockElsewhere& operator=(const LockElsewhere&) = delete;

    bool held() const { return m_held; }
    void kill();

private:
    pid_t m_child = -1;
    bool m_held = false;
};

} // namespace fake
