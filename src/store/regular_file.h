#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace store {

struct RegularFileRead {
    enum class Status {
        Ok,
        TooLarge,   // more than the limit: only the limit and one byte were read
        Missing,    // no file of that name
        Unreadable, // no regular file (a FIFO, a device, a folder), or it cannot be read
    };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why an existing file could not be read, for the user.
    QString reason;
};

// Reads a regular file whole, or at most limit bytes. The file is opened without blocking
// and looked at before it is read, so a FIFO or a device never holds up the caller.
RegularFileRead read_regular_file(const QString& path, std::optional<qint64> limit);
// What read_regular_file gives for a file that held bytes: more than limit of them are
// refused, and none are kept. Its decision alone, so it can be tried without a file.
RegularFileRead read_within_limit(QByteArray bytes, std::optional<qint64> limit);

// The user's words for a failed open, read or listing.
QString read_error_reason(int error);

} // namespace store
