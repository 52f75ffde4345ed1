#pragma once

#include "store/write_result.h"
#include "ui/platform.h"

namespace ui {

// Tells the user that a store file could not be written; true when it was.
bool report_write(Platform& platform, const store::WriteResult& result);

} // namespace ui
