#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace fake {

// Read with the poppler tools (package poppler-utils).
int page_count(const QString& pdf);

// The text of the PDF as pdftotext lays it out. The CJK font maps some glyphs back to
// radicals (⼀ for 一), which compatibility normalisation undoes; the texts avoid those it
// cannot (⻑ for 長). Digits right after Latin letters come back without their text.
QStringList text_lines(const QString& pdf);

// A word as pdftotext -bbox finds it, in points from the top left corner of its page.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words that stand on one printed line, left to right.
struct PdfLine {
    int page = 0;
    std::vector<PdfWord> words;

    // The words with one space between them.
    QString text() const;
    qreal top() const { return words.front().box.top(); }
};

struct PdfWords {
    std::vector<QSizeF> pages;
    // Page after page, top to bottom.
    std::vector<PdfLine> lines;
};

PdfWords words_of(const QString& pdf);

} // namespace fake
