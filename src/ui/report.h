#pragma once

#include "store/write_result.h"
#include "ui/platform.h"

#include <vector>

namespace ui {

// Tells the user that a store file could not be written; true when it was.
bool report_write(Platform& platform, const store::WriteResult& result);
// The same on standard error, when no one is there to read a message box.
void print_write_failure(Platform& platform, const store::WriteResult& result);

// After saves that failed on the way out: one message naming each file not saved and why,
// asking whether to end without them. True for Yes; No, the default, keeps the program
// running, so that the user can make the files writable and end again.
bool end_without_saving(Platform& platform, const std::vector<store::WriteResult>& failures);

} // namespace ui
