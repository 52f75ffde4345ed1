#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace browse {

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const Span&) const = default;
};

// One search word: any of its folded forms (a romaji word spells many) found in a folded text.
class WordPattern final {
public:
    explicit WordPattern(std::vector<QString> forms);

    bool occursIn(QStringView folded) const;
    // Every occurrence, left to right, none overlapping the one before; the longest form
    // where several start at one place.
    std::vector<Span> occurrences(QStringView folded) const;

private:
    // The length of the longest form at pos, 0 for none.
    qsizetype matchAt(QStringView folded, qsizetype pos) const;
    qsizetype next(QStringView folded, qsizetype from, qsizetype& length) const;

    // Sorted by first unit, the longest first among equal ones.
    std::vector<QString> m_forms;
    std::array<std::uint64_t, 0x10000 / 64> m_firstUnits{};
};

} // namespace browse
