#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QString>

// Files put under a name nothing has yet: what already goes by it, or by a name differing
// only in case where the file system is blind to case, is never replaced.
namespace store {

struct FileCreated {
    // Something already had the name: nothing was written.
    bool taken = false;
    WriteResult write;
};
// The bytes exactly, in a file of the owner's alone where the file system keeps modes.
FileCreated create_new_file(const QString& path, const QByteArray& bytes);

// Renames the file to a name nothing has; fails rather than replace what has it.
WriteResult rename_to_new_name(const QString& from, const QString& to);

} // namespace store
