#pragma once

#include "store/write_result.h"

#include <QString>

namespace store {

// The file goes to the user's trash, or is deleted where no trash can take it; one that is
// already gone counts as removed.
WriteResult discard_file(const QString& path);

} // namespace store
