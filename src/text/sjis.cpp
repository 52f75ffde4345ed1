#include "text/sjis.h"

#include "text/cp932_table.h"

#include <QList>

#include <utility>

namespace text {

namespace {

bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

int lead_index(unsigned char lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

// The character that starts at pos, NONE for bytes that are none; length is set to the
// bytes it takes, as charLength counts them.
char16_t char_at(const QByteArray& sjis, qsizetype pos, int& length) {
    const auto first = static_cast<unsigned char>(sjis[pos]);
    length = charLength(sjis, pos);
    if (!isLeadByte(first))
        return cp932::single_byte[first];
    // A lead byte at the very end is the half of a character.
    if (length == 1)
        return cp932::NONE;
    const auto second = static_cast<unsigned char>(sjis[pos + 1]);
    if (second < cp932::FIRST_TRAIL || second > cp932::LAST_TRAIL)
        return cp932::NONE;
    return cp932::double_byte[lead_index(first)][second - cp932::FIRST_TRAIL];
}

std::uint16_t encoding_of(char32_t ch) {
    if (ch > 0xFFFF)
        return cp932::NONE;
    return cp932::encoding[cp932::encoding_block[ch >> 8]][ch & 0xFF];
}

// Unix input methods and converters give the JIS forms of these code page symbols.
constexpr std::pair<char16_t, char16_t> kJisForms[] = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'},
};

char32_t code_page_form(char32_t ch) {
    for (const auto& [jis, code_page] : kJisForms)
        if (ch == jis)
            return code_page;
    return ch;
}

void append_code(QByteArray& bytes, std::uint16_t code) {
    if (code > 0xFF)
        bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
}

} // namespace

QByteArray sj(const char8_t* utf8) {
    return encode(QString::fromUtf8(reinterpret_cast<const char*>(utf8))).bytes;
}

std::optional<QString> decodeValid(const QByteArray& sjis) {
    QString decoded;
    decoded.reserve(sjis.size());
    for (qsizetype pos = 0; pos < sjis.size();) {
        int length = 1;
        const char16_t ch = char_at(sjis, pos, length);
        if (ch == cp932::NONE)
            return std::nullopt;
        decoded += QChar(ch);
        pos += length;
    }
    return decoded;
}

QString decode(const QByteArray& sjis) {
    QString decoded;
    decoded.reserve(sjis.size());
    for (qsizetype pos = 0; pos < sjis.size();) {
        int length = 1;
        const char16_t ch = char_at(sjis, pos, length);
        if (ch != cp932::NONE) {
            decoded += QChar(ch);
            pos += length;
            continue;
        }
        // Each byte that is no character is shown as what it is, no character.
        decoded += QChar(QChar::ReplacementCharacter);
        // A lead byte before a byte that cannot follow it stands alone.
        pos += length == 2 && !isTrailByte(static_cast<unsigned char>(sjis[pos + 1])) ? 1 : length;
    }
    return decoded;
}

Encoded encode(const QString& typed) {
    QByteArray bytes;
    bytes.reserve(typed.size() * 2);
    for (const char32_t ch : typed.toUcs4()) {
        const std::uint16_t code = encoding_of(code_page_form(ch));
        if (code == cp932::NONE)
            return {{}, ch};
        append_code(bytes, code);
    }
    return {bytes, std::nullopt};
}

QByteArray encodeLossy(const QString& text) {
    QByteArray out;
    for (const char32_t ch : text.toUcs4()) {
        const std::uint16_t code = encoding_of(code_page_form(ch));
        if (code == cp932::NONE)
            out += '?';
        else
            append_code(out, code);
    }
    return out;
}

QString describeChar(char32_t ch) {
    const QString code = QStringLiteral("%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0'));
    return QStringLiteral("「%1」(U+%2)").arg(QString::fromUcs4(&ch, 1), code.toUpper());
}

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int charLength(const QByteArray& bytes, qsizetype pos) {
    if (isLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size())
        return 2;
    return 1;
}

bool containsWholeChars(const QByteArray& haystack, const QByteArray& needle) {
    if (needle.isEmpty())
        return true;
    for (qsizetype pos = 0; pos + needle.size() <= haystack.size();
         pos += charLength(haystack, pos)) {
        if (QByteArrayView(haystack).sliced(pos, needle.size()) != QByteArrayView(needle))
            continue;
        // A match that ends inside a double-byte character of the title is no match.
        qsizetype end = pos;
        while (end < pos + needle.size())
            end += charLength(haystack, end);
        if (end == pos + needle.size())
            return true;
    }
    return false;
}

} // namespace text
