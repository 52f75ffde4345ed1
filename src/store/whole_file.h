#pragma once

#include "store/regular_file.h"

#include <QString>

// Reading a store file or checking the memo folder at start-up, telling a name that does
// not exist apart from one that exists but cannot be read: only the first may be created.
namespace store {

// Ok, Missing or Unreadable; never TooLarge, as a store file is read whole.
using WholeFile = RegularFileRead;

// The whole of a regular file. A name that exists as anything else (a folder, a FIFO, a
// device, a link to nothing) is unreadable; a FIFO never blocks the read.
WholeFile read_whole_file(const QString& path);

// Missing, or a folder whose entries can be listed and opened; bytes stay empty.
WholeFile check_folder(const QString& path);

} // namespace store
