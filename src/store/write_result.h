#pragma once

#include <QString>

namespace store {

// The outcome of replacing one store file; a failure names the file and the reason.
struct WriteResult {
    bool ok = true;
    QString file;
    QString reason;

    static WriteResult success() { return {}; }
    static WriteResult failure(const QString& file, const QString& reason) {
        return {false, file, reason};
    }
};

} // namespace store
