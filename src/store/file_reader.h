#pragma once

#include "store/regular_file.h"
#include "store/whole_file.h"

#include <QString>

#include <optional>

namespace store {

// One read of a file as the file system gives it. Tests put in a reader that answers as a
// network share's cache does, with a file cut at the size it had before it was replaced.
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual WholeFile read_whole(const QString& path) const = 0;
    virtual RegularFileRead read_regular(const QString& path,
                                         std::optional<qint64> limit) const = 0;
    // See store::on_share.
    virtual bool on_share(const QString& folder) const = 0;
};

// The file system itself.
const FileReader& disk_reader();

} // namespace store
