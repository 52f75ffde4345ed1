#pragma once

#include <QString>

namespace store {

// Moves the file into the user's freedesktop trash, from where the file manager can put it
// back. False, with the file left where it was, when no trash can take it.
bool move_to_trash(const QString& path);

} // namespace store
