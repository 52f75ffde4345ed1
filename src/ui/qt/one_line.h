#pragma once

#include <QString>

namespace ui::qt {

// A text as a one-line box holds it: each CR LF, CR, LF or TAB becomes one space, so a pasted
// line break can never split a line of the store files.
QString one_line(const QString& text);

} // namespace ui::qt
