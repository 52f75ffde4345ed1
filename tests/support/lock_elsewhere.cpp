/*
 * Forks a child that takes the lock, reports the outcome as one byte through a pipe, then sleeps
 * until SIGKILL ends it with no destructor run.
 */
#include "support/lock_elsewhere.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace fake {

LockElsewhere::LockElsewhere(const MakeLock& make, const QString& book) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_child = ::fork();
    if (m_child == 0) {
        const std::unique_ptr<app::InstanceLock> lock = make();
        const char ok = lock->acquire(book) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    m_held = m_child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
    ::close(ready[0]);
    ::close(ready[1]);
}

LockElsewhere::~LockElsewhere() {
    kill();
}

void LockElsewhere::kill() {
    // A failed fork leaves -1 here, and kill(-1) would signal every process it may.
    if (m_child <= 0)
        return;
    ::kill(m_child, SIGKILL);
    ::waitpid(m_child, nullptr, 0);
    m_child = -1;
}

} // namespace fake
