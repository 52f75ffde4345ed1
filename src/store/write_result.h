#pragma once

#include <QString>

namespace store {

// The outcome of replacing one store file; a failure names the file and the reason.
struct WriteResult {
    // What stood in the way, as far as the user can do something about it.
    enum class Cause { Other, ReadOnlyFileSystem, NoPermission, DiskFull };

    bool ok = true;
    QString file;
    QString reason;
    Cause cause = Cause::Other;

    static WriteResult success() { return {}; }
    static WriteResult failure(const QString& file, const QString& reason,
                               Cause cause = Cause::Other) {
        return {false, file, reason, cause};
    }
};

} // namespace store
