#include "text/body_text.h"

#include "text/sjis.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace text {

namespace {

// What an editor's UTF-8 holds that code page 932 lacks: accented and Greek or Cyrillic
// letters, symbols and dingbats, emoji with their selectors and joiners, and kanji beyond
// the basic plane.
bool editor_character(char32_t ch) {
    return (ch >= 0xA0 && ch <= 0x4FF) || (ch >= 0x2000 && ch <= 0x2BFF) ||
           (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0x1F000 && ch <= 0x1FAFF) ||
           (ch >= 0x20000 && ch <= 0x2FFFF) || (ch >= 0xE0100 && ch <= 0xE01EF);
}

} // namespace

bool editor_text(const QString& text) {
    if (!encode(text).refused)
        return true;
    QString rest;
    rest.reserve(text.size());
    for (const char32_t ch : QStringView(text).toUcs4())
        if (!editor_character(ch))
            rest += QString::fromUcs4(&ch, 1);
    return !encode(rest).refused;
}

namespace {

QString decoded_as(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // A byte order mark after the first one is a character of the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// A text of ASCII and two-byte UTF-8 characters alone is too likely to be Shift-JIS
// half-width kana to be taken for UTF-8.
std::optional<QString> utf8_of_wide_characters(const QByteArray& bytes) {
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0xE0; }))
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString utf8 = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return utf8;
}

// Code page 932 gives its user-defined characters, lead bytes F0 to F9, the private use area.
bool holds_user_defined(const QString& sjis) {
    return std::any_of(sjis.begin(), sjis.end(),
                       [](QChar ch) { return ch.unicode() >= 0xE000 && ch.unicode() <= 0xE757; });
}

// Shift-JIS can be valid UTF-8 too: 燿表 is E0 A0 95 5C, as UTF-8 U+0815 and "". Such a
// reading holds a character neither the code page nor an editor's text would (a Samaritan
// letter, a rare Chinese ideograph), while an editor's UTF-8 is either no Shift-JIS, or
// text of the code page with maybe an emoji or a symbol, whose bytes may also read as a
// user-defined character. Bytes that are the Shift-JIS of one text and the UTF-8 of another
// such text stay UTF-8: no rule can tell them apart.
QString decoded_without_mark(const QByteArray& file) {
    std::optional<QString> utf8 = utf8_of_wide_characters(file);
    if (!utf8)
        return decode(file);
    std::optional<QString> sjis = decodeValid(file);
    if (!sjis || holds_user_defined(*sjis) || editor_text(*utf8))
        return *std::move(utf8);
    return *std::move(sjis);
}

QString decoded(const QByteArray& file) {
    const QByteArrayView bytes(file);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decoded_as(QStringConverter::Utf8, bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decoded_as(QStringConverter::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decoded_as(QStringConverter::Utf16BE, bytes.sliced(2));
    return decoded_without_mark(file);
}

} // namespace

QString body_text(const QByteArray& file) {
    const QString text = decoded(file);
    QString lines;
    lines.reserve(text.size() + text.size() / 16);
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const QChar ch = text[pos];
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) {
            lines += ch;
            continue;
        }
        if (ch == QLatin1Char('\r') && pos + 1 < text.size() && text[pos + 1] == QLatin1Char('\n'))
            ++pos;
        // The last line's end ends the text.
        if (pos + 1 < text.size())
            lines += QLatin1String("\r\n");
    }
    return lines;
}

} // namespace text
