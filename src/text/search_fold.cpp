/*
 * Folds text so that two spellings of the same word compare equal unit by unit. The first call
 * builds one table for the whole program: folded_unit works out the fold of each of the 65536
 * UTF-16 units, and composed the kana that take a sound mark. Both public functions then run
 * FoldTable::fold, which hands every folded unit and its place in the original to a callback; one
 * collects the text alone, the other also the places.
 */
#include "text/search_fold.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace text {

namespace {

constexpr char16_t kVoicedMark = u'\u309B';
constexpr char16_t kSemiVoicedMark = u'\u309C';

char16_t as_hiragana(char16_t unit) {
    // Katakana lies 0x60 above hiragana: ア U+30A2 becomes あ U+3042. The range stops at U+30F6
    // because ヷ U+30F7 and its neighbours have no hiragana to go to.
    if (unit >= u'\u30A1' && unit <= u'\u30F6')
        return unit - 0x60;
    if (unit == u'\u30FD' || unit == u'\u30FE')
        return unit - 0x60;
    if (unit == u'\u3099')
        return kVoicedMark;
    if (unit == u'\u309A')
        return kSemiVoicedMark;
    return unit;
}

// The spacing mark U+309B is not taken: after か it stays a unit of its own, while U+3099 or U+FF9E
// joins to が.
bool voicing(char16_t unit) {
    return unit == u'\u3099' || unit == u'\uFF9E';
}

bool semi_voicing(char16_t unit) {
    return unit == u'\u309A' || unit == u'\uFF9F';
}

// What Unix input methods and UTF-8 editors write for the code page's 〜 ‖ − ¢ £ ¬ ―.
char16_t code_page_form(char16_t unit) {
    constexpr std::pair<char16_t, char16_t> kJisForms[] = {
        {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'},
        {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'},
        {u'\u2014', u'\u2015'}};
    for (const auto& [jis, code_page] : kJisForms)
        if (unit == jis)
            return code_page;
    return unit;
}

// A mark left alone reads as the spacing mark; compatibility composition would put a space
// before it.
QString folded_unit(char16_t unit) {
    if (unit == u'\r' || unit == u'\n')
        return {};
    // This must come before normalizing: U+2212 becomes U+FF0D, which form KC turns into the plain
    // hyphen, while U+2212 itself would stay as it is.
    unit = code_page_form(unit);
    if (unit == u'\u3099' || unit == kVoicedMark || unit == u'\uFF9E')
        return QString(QChar(kVoicedMark));
    if (unit == u'\u309A' || unit == kSemiVoicedMark || unit == u'\uFF9F')
        return QString(QChar(kSemiVoicedMark));
    // The table sees one unit at a time, so characters outside the basic plane pass through
    // unchanged, without case folding.
    if (QChar::isSurrogate(unit))
        return QString(QChar(unit));
    // Form KC goes first, so that ｶ becomes カ and then か, and Ａ becomes A and then a. One unit may
    // give several: ㍍ gives めーとる.
    QString folded = QString(QChar(unit)).normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (QChar& ch : folded)
        ch = QChar(as_hiragana(ch.unicode()));
    return folded;
}

// QString::normalized over a whole book takes half a second; a table of every unit's fold,
// made once, does the same in a few milliseconds.
class FoldTable {
public:
    FoldTable() {
        for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const QString folded = folded_unit(char16_t(unit));
            if (folded.size() == 1) {
                m_entries[unit] = kSingle | folded[0].unicode();
                continue;
            }
            // Without kSingle, the top byte is the length and the low 24 bits the start in m_pool:
            // ㍍ is 4 << 24 plus its offset. The offset must be read before the fold is appended. A
            // line break has length 0.
            m_entries[unit] = std::uint32_t(folded.size()) << 24 | std::uint32_t(m_pool.size());
            m_pool += folded;
        }
        for (char16_t kana = kKanaFirst; kana < kKanaFirst + kKanaCount; ++kana) {
            m_voiced[kana - kKanaFirst] = composed(kana, u'\u3099');
            m_semiVoiced[kana - kKanaFirst] = composed(kana, u'\u309A');
        }
    }

    template <typename Out> void fold(QStringView text, Out&& out) const {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        for (qsizetype pos = 0; pos < text.size(); ++pos) {
            const std::uint32_t entry = m_entries[units[pos]];
            if (entry & kSingle) {
                // Half-width kana carry their marks as units of their own: ﾃﾞ reads as デ.
                const char16_t unit = char16_t(entry);
                // The kana is tested folded, the next unit as it stands in the text, so a line
                // break between a kana and its mark keeps them apart.
                if (pos + 1 < text.size() && unit >= kKanaFirst && unit < kKanaFirst + kKanaCount) {
                    const char16_t next = units[pos + 1];
                    const char16_t with_mark = voicing(next) ? m_voiced[unit - kKanaFirst]
                                               : semi_voicing(next)
                                                   ? m_semiVoiced[unit - kKanaFirst]
                                                   : 0;
                    if (with_mark) {
                        // The joined kana is reported at the place of its base; the extra step
                        // then passes over the mark.
                        out(pos, with_mark);
                        ++pos;
                        continue;
                    }
                }
                out(pos, unit);
                continue;
            }
            const qsizetype length = entry >> 24;
            const char16_t* from =
                reinterpret_cast<const char16_t*>(m_pool.utf16()) + (entry & 0xFFFFFF);
            // All units of a longer fold report the same place; for length 0 nothing is handed
            // out, which is how line breaks vanish.
            for (qsizetype i = 0; i < length; ++i)
                out(pos, from[i]);
        }
    }

private:
    static constexpr std::uint32_t kSingle = 1u << 31;
    static constexpr char16_t kKanaFirst = u'\u3041';
    static constexpr char16_t kKanaCount = 0x60;

    // Gives 0 where no single character exists: か with U+3099 composes to が, but あ stays two
    // units, and fold then leaves the mark alone.
    static char16_t composed(char16_t kana, char16_t mark) {
        const QString pair = QString(QChar(kana)) + QChar(mark);
        const QString one = pair.normalized(QString::NormalizationForm_C);
        return one.size() == 1 ? one[0].unicode() : 0;
    }

    std::array<std::uint32_t, 0x10000> m_entries{};
    std::array<char16_t, kKanaCount> m_voiced{};
    std::array<char16_t, kKanaCount> m_semiVoiced{};
    QString m_pool;
};

const FoldTable& table() {
    // A local static is made once even when threads call together. The entries alone take 256 KiB,
    // held on the heap.
    static const std::unique_ptr<FoldTable> made = std::make_unique<FoldTable>();
    return *made;
}

} // namespace

QString search_fold(QStringView text) {
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* data = reinterpret_cast<char16_t*>(folded.data());
    qsizetype used = 0;
    table().fold(text, [&](qsizetype, char16_t unit) {
        if (used == folded.size()) {
            // Only long folds get here: for ㍍ alone the size goes from 1 to 18. Resizing may move
            // the text, so data must be fetched again.
            folded.resize(folded.size() * 2 + 16);
            data = reinterpret_cast<char16_t*>(folded.data());
        }
        data[used++] = unit;
    });
    // The units past used were never set and must be cut off.
    folded.truncate(used);
    folded.squeeze();
    return folded;
}

FoldedText search_fold_with_origin(QStringView text) {
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origin.reserve(text.size() + 1);
    table().fold(text, [&](qsizetype pos, char16_t unit) {
        folded.text += QChar(unit);
        folded.origin.push_back(pos);
    });
    // With the end entry, origin[i + n] exists also for a match that reaches the end. ｶﾞ㍍ folds to
    // がめーとる with origin 0, 2, 2, 2, 2, 3.
    folded.origin.push_back(text.size());
    return folded;
}

} // namespace text
