/*
 * Turns a control's edited text back into Shift-JIS while keeping the stored bytes of what was not
 * edited. The stored bytes are split into characters and matched against the new text from both
 * ends. Between the two matches the text is encoded afresh, except that a U+FFFD there takes over
 * stored bytes where it can.
 */
#include "ui/qt/kept_text.h"

#include "ui/qt/sjis_bridge.h"

#include "text/sjis.h"

#include <QList>

#include <algorithm>
#include <string>
#include <vector>

namespace ui::qt {

namespace {

constexpr char32_t kNoCharacter = QChar::ReplacementCharacter;

struct Char {
    char32_t shown;
    QByteArray bytes;
};

// The characters of a text as decoding splits them, each with its bytes.
std::vector<Char> chars_of(const QByteArray& sjis) {
    std::vector<Char> chars;
    for (qsizetype pos = 0; pos < sjis.size();) {
        int length = text::charLength(sjis, pos);
        QList<uint> decoded = text::decode(sjis.mid(pos, length)).toUcs4();
        // A lead byte before a byte that cannot follow it stands alone.
        if (decoded.size() != 1) {
            length = 1;
            decoded = text::decode(sjis.mid(pos, length)).toUcs4();
        }
        chars.push_back({decoded.front(), sjis.mid(pos, length)});
        pos += length;
    }
    return chars;
}

} // namespace

KeptText::KeptText(const QByteArray& sjis) : m_bytes(sjis), m_shown(qstring_of(sjis)) {}

QByteArray KeptText::bytesOf(const QString& now) const {
    if (now == m_shown)
        return m_bytes;
    const std::vector<Char> original = chars_of(m_bytes);
    const std::u32string typed = now.toStdU32String();
    const size_t chars = original.size();
    const size_t count = typed.size();
    const size_t limit = std::min(chars, count);
    size_t prefix = 0;
    while (prefix < limit && original[prefix].shown == typed[prefix])
        ++prefix;
    size_t suffix = 0;
    // The bound keeps a character from being matched from both ends: when "aa" is cut to "a",
    // prefix is 1 and suffix stays 0, so one "a" comes out, not two.
    while (suffix < limit - prefix &&
           original[chars - 1 - suffix].shown == typed[count - 1 - suffix])
        ++suffix;

    QByteArray out;
    for (size_t i = 0; i < prefix; ++i)
        out += original[i].bytes;
    size_t next = prefix;
    for (size_t i = prefix; i < count - suffix; ++i) {
        const char32_t ch = typed[i];
        if (ch == kNoCharacter) {
            // Stored U+FFFD entries are handed out in order, and next never moves back, so none is
            // used twice. If A, U+FFFD, B becomes X, U+FFFD, Y, next moves from 0 to 1 and those
            // bytes land between X and Y.
            while (next < chars - suffix && original[next].shown != kNoCharacter)
                ++next;
            if (next < chars - suffix) {
                out += original[next++].bytes;
                continue;
            }
        }
        // A U+FFFD with no stored one left to take also ends up here.
        out += sjis_of(QString::fromUcs4(&ch, 1));
    }
    for (size_t i = chars - suffix; i < chars; ++i)
        out += original[i].bytes;
    return out;
}

} // namespace ui::qt
