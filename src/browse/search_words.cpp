/*
 * Splits a keyword into words and tells which of them could be romaji. Both work on decoded text,
 * so the full-width space is a single character, U+3000.
 */
#include "browse/search_words.h"

#include <algorithm>

namespace browse {

std::vector<QString> search_words(const QString& keyword) {
    std::vector<QString> words;
    QString word;
    for (const QChar ch : keyword) {
        if (ch == QLatin1Char(' ') || ch == QChar(0x3000) || ch == QLatin1Char('\t')) {
            // Runs of separators yield no empty words.
            if (!word.isEmpty())
                words.push_back(std::exchange(word, {}));
            continue;
        }
        word += ch;
    }
    if (!word.isEmpty())
        words.push_back(word);
    return words;
}

// True for "c++", but false for "2024", which has no letter, and for an empty word.
bool is_romaji(const QString& word) {
    const auto ascii = [](QChar ch) { return ch.unicode() > 0x20 && ch.unicode() < 0x7F; };
    const auto letter = [](QChar ch) {
        return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
               (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
    };
    return std::all_of(word.begin(), word.end(), ascii) &&
           std::any_of(word.begin(), word.end(), letter);
}

} // namespace browse
