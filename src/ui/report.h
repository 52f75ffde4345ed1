#pragma once

#include "store/write_result.h"
#include "ui/platform.h"

namespace ui {

// Tells the user that a store file could not be written; true when it was.
bool report_write(Platform& platform, const store::WriteResult& result);
// The same on standard error, when no one is there to read a message box.
void print_write_failure(Platform& platform, const store::WriteResult& result);

} // namespace ui
