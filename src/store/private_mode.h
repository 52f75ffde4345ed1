#pragma once

#include <functional>

#include <sys/types.h>

namespace store {

// Gives the open file or folder fd the mode: 0, or the errno of the failure.
int change_mode(int fd, mode_t mode);

// What a write calls to set a mode; a test passes its own to fail it as a file system would.
using ChangeMode = std::function<int(int fd, mode_t mode)>;

// Sets the mode where the file system keeps modes: 0, or the errno of a failure. FAT and
// exFAT, and the FUSE drivers for them, keep none and refuse the change; that answers 0, so
// the file is written all the same, as any file there is.
int set_mode_where_kept(int fd, mode_t mode, const ChangeMode& change = change_mode);

} // namespace store
