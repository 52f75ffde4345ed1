#pragma once

#include "store/write_result.h"

#include <QByteArray>
#include <QString>

namespace store {

// Replaces the file at path with exactly bytes: written beside it, then renamed over it,
// so a crash or a full disk leaves the previous file whole.
WriteResult replace_file(const QString& path, const QByteArray& bytes);

} // namespace store
