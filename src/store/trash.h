#pragma once

#include <QString>

namespace store {

// Moves the file into the desktop's freedesktop trash for it: the home trash for a file on
// the home's file system, else the trash at the top of the file system it is on, from where
// the file manager can put it back. False, with the file left where it was, when no trash
// can take it.
bool move_to_trash(const QString& path);

} // namespace store
