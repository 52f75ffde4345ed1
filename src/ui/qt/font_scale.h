#pragma once

class QFont;

namespace ui::qt {

// How much larger than the layouts' own the texts of font come out: 1 for the program's font
// at 96 dpi, more for a larger size, a higher dpi or a wider family; never less than 1, and
// in steps of an eighth, so that measuring differences too small to matter change nothing.
double font_scale(const QFont& font);

// Twips to a device-independent pixel at the application's font as it is now: 15 at the
// program's font, fewer as the desktop's font is larger, as on the reference platform under
// large fonts. Every window grows with its texts and keeps its proportions.
double twips_per_pixel();

} // namespace ui::qt
