#pragma once

#include <QtGlobal>

#include <vector>

namespace store {

// Pairs moments of one list with moments of the other, as many pairs as the shorter list
// holds, so that the differences add up to the least. For each moment of first, the index
// of its partner in second, or -1 when it has none.
std::vector<int> pair_nearest(const std::vector<qint64>& first, const std::vector<qint64>& second);

} // namespace store
