/*
 * Finds a search word, given as a set of spellings, in text that was folded beforehand; positions
 * and lengths count UTF-16 units. The constructor turns the spellings into a sorted list and a
 * bitmap of their first units. Both public searches rest on next(): occursIn() asks it for one
 * hit, occurrences() calls it again from the end of each hit. A lone form is searched bytewise,
 * while several go through the bitmap and then matchAt().
 */
#include "browse/word_pattern.h"

#include <algorithm>
#include <cstring>

namespace browse {

namespace {

const char16_t* units_of(QStringView text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

WordPattern::WordPattern(std::vector<QString> forms) {
    // Empty forms have to go first: the sort below reads a[0], and occurrences() needs each match
    // longer than 0 to move on.
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [](const QString& form) { return form.isEmpty(); }),
                forms.end());
    std::sort(forms.begin(), forms.end(), [](const QString& a, const QString& b) {
        if (a[0] != b[0])
            return a[0] < b[0];
        if (a.size() != b.size())
            return a.size() > b.size();
        return a < b;
    });
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    for (const QString& form : forms) {
        const char16_t first = form[0].unicode();
        // One bit per UTF-16 unit: U+3042 is 12354, so it sets bit 2 of word 193.
        m_firstUnits[first / 64] |= std::uint64_t(1) << (first % 64);
    }
    m_forms = std::move(forms);
}

qsizetype WordPattern::matchAt(QStringView folded, qsizetype pos) const {
    const QChar first = folded[pos];
    auto at = std::lower_bound(m_forms.begin(), m_forms.end(), first,
                               [](const QString& form, QChar unit) { return form[0] < unit; });
    for (; at != m_forms.end() && (*at)[0] == first; ++at)
        if (folded.sliced(pos).startsWith(*at))
            return at->size();
    return 0;
}

qsizetype WordPattern::next(QStringView folded, qsizetype from, qsizetype& length) const {
    if (m_forms.size() == 1) {
        // One form, as most words have: memmem outruns any loop of ours by far.
        const QString& form = m_forms.front();
        const char* bytes = reinterpret_cast<const char*>(folded.utf16());
        const std::size_t size = std::size_t(folded.size()) * 2;
        std::size_t at = std::size_t(from) * 2;
        while (at + std::size_t(form.size()) * 2 <= size) {
            const void* found =
                memmem(bytes + at, size - at, form.utf16(), std::size_t(form.size()) * 2);
            if (!found)
                return -1;
            const std::size_t offset = static_cast<const char*>(found) - bytes;
            // An odd offset is a hit across two units: in little-endian bytes U+3042 (42 30) turns
            // up at offset 1 of U+4230 U+4230 (30 42 30 42). The search then resumes one byte
            // later.
            if (offset % 2 == 0) {
                length = form.size();
                return qsizetype(offset / 2);
            }
            at = offset + 1;
        }
        return -1;
    }
    const char16_t* units = units_of(folded);
    for (qsizetype pos = from; pos < folded.size(); ++pos) {
        const char16_t unit = units[pos];
        if (!(m_firstUnits[unit / 64] >> (unit % 64) & 1))
            continue;
        if ((length = matchAt(folded, pos)) > 0)
            return pos;
    }
    return -1;
}

bool WordPattern::occursIn(QStringView folded) const {
    qsizetype length = 0;
    return !m_forms.empty() && next(folded, 0, length) >= 0;
}

std::vector<Span> WordPattern::occurrences(QStringView folded) const {
    std::vector<Span> found;
    if (m_forms.empty())
        return found;
    qsizetype length = 0;
    // With the single form "aa", the text "aaa" gives only {0, 2}, as the second search starts at
    // 2.
    for (qsizetype pos = next(folded, 0, length); pos >= 0;
         pos = next(folded, pos + length, length))
        found.push_back({pos, length});
    return found;
}

} // namespace browse
