#pragma once

#include <csignal>
#include <sys/resource.h>

namespace stress {

// While it lives, no file of this process can grow beyond the given size: a write past it
// fails as on a full disk (the signal the kernel would send is ignored meanwhile).
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    struct sigaction m_previousAction {};
};

} // namespace stress
