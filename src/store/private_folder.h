#pragma once

#include <QString>

namespace store {

// Creates the folder readable by its owner alone (0700), whatever the umask: memo bodies,
// SECRET ones too, are plain text. False when it could not be made.
bool make_private_folder(const QString& path);

} // namespace store
