#pragma once

#include "store/private_mode.h"

#include <QString>

namespace store {

// Creates the folder readable by its owner alone (0700), whatever the umask: memo bodies,
// SECRET ones too, are plain text. On a file system that keeps no modes the folder is made
// all the same. False when it could not be made.
bool make_private_folder(const QString& path, const ChangeMode& change = change_mode);

} // namespace store
