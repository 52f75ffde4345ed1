#pragma once

#include "store/limits.h"

#include <QByteArray>

#include <array>

namespace browse {

using KeywordHistory = std::array<QByteArray, store::KENSAKU_COUNT>;

// Puts keyword at entry 0. A picked entry (0 to 19) gives up its place and the entries
// above it move down one; a typed keyword (-1) pushes every entry down, dropping the
// oldest. Equal entries are kept apart on purpose: only a pick moves a keyword.
void record_keyword(KeywordHistory& history, const QByteArray& keyword, int keyword_pick);

} // namespace browse
