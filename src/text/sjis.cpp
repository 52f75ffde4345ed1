#include "text/sjis.h"

#include <QList>

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <utility>

namespace text {

namespace {

constexpr const char* kCodec = "windows-31j";

// Opening a converter costs more than converting a title, so each thread keeps one; a
// converter that met an error is replaced, as it would carry the error on.
QStringDecoder& decoder() {
    thread_local std::optional<QStringDecoder> converter;
    if (!converter || converter->hasError())
        converter.emplace(kCodec, QStringConverter::Flag::Stateless);
    return *converter;
}

QStringEncoder& encoder() {
    thread_local std::optional<QStringEncoder> converter;
    if (!converter || converter->hasError())
        converter.emplace(kCodec, QStringConverter::Flag::Stateless);
    return *converter;
}

bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

qsizetype last_char(const QByteArray& sjis) {
    qsizetype last = 0;
    for (qsizetype pos = 0; pos < sjis.size(); pos += charLength(sjis, pos))
        last = pos;
    return last;
}

// Unix input methods and converters give the JIS forms of these code page symbols.
constexpr std::pair<char16_t, char16_t> kJisForms[] = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'},
};

QString with_code_page_forms(QString text) {
    for (const auto& [jis, code_page] : kJisForms)
        text.replace(QChar(jis), QChar(code_page));
    return text;
}

} // namespace

QByteArray sj(const char8_t* utf8) {
    return encode(QString::fromUtf8(reinterpret_cast<const char*>(utf8))).bytes;
}

std::optional<QString> decodeValid(const QByteArray& sjis) {
    QStringDecoder& whole = decoder();
    QString decoded = whole(sjis);
    // The converter keeps a lead byte at the very end for a next text that never comes.
    const bool cut = !sjis.isEmpty() && isLeadByte(static_cast<unsigned char>(sjis.back())) &&
                     charLength(sjis, last_char(sjis)) == 1;
    if (whole.hasError() || cut)
        return std::nullopt;
    return decoded;
}

QString decode(const QByteArray& sjis) {
    if (std::optional<QString> valid = decodeValid(sjis))
        return *std::move(valid);
    // The converter gives SUB for some bytes that are no character, which would come back as
    // DEL: each such byte is shown as what it is, no character.
    QString decoded;
    for (qsizetype pos = 0; pos < sjis.size();) {
        const int length = charLength(sjis, pos);
        QStringDecoder& single = decoder();
        const QString one = single(QByteArrayView(sjis).sliced(pos, length));
        if (!single.hasError() && !one.isEmpty()) {
            decoded += one;
            pos += length;
            continue;
        }
        decoded += QChar(QChar::ReplacementCharacter);
        // A lead byte before a byte that cannot follow it stands alone.
        pos += length == 2 && !isTrailByte(static_cast<unsigned char>(sjis[pos + 1])) ? 1 : length;
    }
    return decoded;
}

Encoded encode(const QString& typed) {
    const QString text = with_code_page_forms(typed);
    QStringEncoder& whole = encoder();
    QByteArray bytes = whole(text);
    if (!whole.hasError())
        return {bytes, std::nullopt};
    for (char32_t ch : typed.toUcs4()) {
        const QString one = with_code_page_forms(QString::fromUcs4(&ch, 1));
        QStringEncoder& single = encoder();
        const QByteArray ignored = single(one);
        if (single.hasError())
            return {{}, ch};
    }
    return {{}, U'\uFFFD'};
}

QByteArray encodeLossy(const QString& text) {
    QByteArray out;
    for (char32_t ch : text.toUcs4()) {
        Encoded one = encode(QString::fromUcs4(&ch, 1));
        out += one.refused ? QByteArray("?") : one.bytes;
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
