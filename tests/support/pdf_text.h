#pragma once

#include <QString>
#include <QStringList>

namespace fake {

// Read with the poppler tools (package poppler-utils).
int page_count(const QString& pdf);

// The text of the PDF as pdftotext lays it out. The CJK font maps some glyphs back to
// radicals (⼀ for 一), which compatibility normalisation undoes; the texts avoid those it
// cannot (⻑ for 長).
QStringList text_lines(const QString& pdf);

} // namespace fake
