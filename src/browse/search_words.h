#pragma once

#include <QString>

#include <vector>

namespace browse {

// The words of a keyword, each to occur in a memo: split at half- and full-width spaces.
std::vector<QString> search_words(const QString& keyword);

// A word typed in ASCII letters, which may spell Japanese words in romaji.
bool is_romaji(const QString& word);

} // namespace browse
