/*
 * Sets permission bits on an already open descriptor through a replaceable function, and turns a
 * refusal that means modes are not supported into success.
 */
#include "store/private_mode.h"

#include <cerrno>

#include <sys/stat.h>

namespace store {

int change_mode(int fd, mode_t mode) {
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int set_mode_where_kept(int fd, mode_t mode, const ChangeMode& change) {
    const int error = change(fd, mode);
    const bool not_kept =
        error == ENOSYS || error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
    return not_kept ? 0 : error;
}

} // namespace store
