#include "store/nearest_pairs.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace store {

namespace {

std::vector<int> time_order(const std::vector<qint64>& times) {
    std::vector<int> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return times[a] < times[b]; });
    return order;
}

} // namespace

std::vector<int> pair_nearest(const std::vector<qint64>& first, const std::vector<qint64>& second) {
    if (first.size() > second.size()) {
        std::vector<int> pairs(first.size(), -1);
        const std::vector<int> back = pair_nearest(second, first);
        for (size_t j = 0; j < back.size(); ++j)
            pairs[back[j]] = int(j);
        return pairs;
    }
    // Every moment of first has a partner. Two pairs that cross never add up to less than
    // the same moments paired the other way round, so both lists go in time order and each
    // moment of first takes one of second later than the one its predecessor took.
    const std::vector<int> a = time_order(first);
    const std::vector<int> b = time_order(second);
    const size_t rows = a.size() + 1;
    const size_t columns = b.size() + 1;
    constexpr qint64 NONE = std::numeric_limits<qint64>::max() / 4;
    // least[i][j]: the least sum pairing the first i of a with some of the first j of b.
    std::vector<qint64> least(rows * columns, NONE);
    const auto at = [&](size_t i, size_t j) -> qint64& { return least[i * columns + j]; };
    for (size_t j = 0; j < columns; ++j)
        at(0, j) = 0;
    for (size_t i = 1; i < rows; ++i)
        for (size_t j = i; j < columns; ++j) {
            const qint64 difference = first[a[i - 1]] - second[b[j - 1]];
            const qint64 take = at(i - 1, j - 1) + (difference < 0 ? -difference : difference);
            at(i, j) = std::min(take, j > i ? at(i, j - 1) : NONE);
        }
    std::vector<int> pairs(first.size(), -1);
    for (size_t i = rows - 1, j = columns - 1; i > 0; --j)
        if (j == i || at(i, j) != at(i, j - 1)) {
            pairs[a[i - 1]] = b[j - 1];
            --i;
        }
    return pairs;
}

} // namespace store
