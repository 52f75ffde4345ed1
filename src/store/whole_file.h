#pragma once

#include <QByteArray>
#include <QString>

// Reading a store file or checking the memo folder at start-up, telling a name that does
// not exist apart from one that exists but cannot be read: only the first may be created.
namespace store {

struct WholeFile {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why an existing file could not be read, for the user.
    QString reason;
};

// The whole of a regular file. A name that exists as anything else (a folder, a FIFO, a
// device, a link to nothing) is unreadable; a FIFO never blocks the read.
WholeFile read_whole_file(const QString& path);

// Missing, or a folder whose entries can be listed and opened; bytes stay empty.
WholeFile check_folder(const QString& path);

} // namespace store
