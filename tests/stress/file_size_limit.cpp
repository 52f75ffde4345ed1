/*
 * Lowers just the soft limit, so the old one can be restored without privileges; the destructor
 * lifts it before SIGXFSZ gets its former action back.
 */
#include "file_size_limit.h"

#include <cstdlib>

namespace stress {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &m_previous) != 0 ||
        sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
        std::abort();
    limit = m_previous;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::abort();
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

} // namespace stress
