#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace text {

// Text as a Japanese reader compares it: full-width and half-width forms are one, upper and
// lower case are one, katakana reads as hiragana (a voiced kana as its kana and its mark),
// and line breaks are gone, so a word runs on across them.
QString search_fold(QStringView text);

struct FoldedText {
    QString text;
    // Where each unit of text comes from in the original, and one more entry for its end.
    std::vector<qsizetype> origin;
};
FoldedText search_fold_with_origin(QStringView text);

} // namespace text
