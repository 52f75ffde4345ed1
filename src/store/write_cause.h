#pragma once

#include "store/write_result.h"

#include <QString>

namespace store {

// Why writing size bytes to path has just failed, read from the file system as it is now:
// Qt's error texts come in the user's language, and the errno is long gone.
WriteResult::Cause cause_of_write_failure(const QString& path, qint64 size);

} // namespace store
