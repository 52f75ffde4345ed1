#include "text/sjis.h"

#include <QList>

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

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

} // namespace

QByteArray sj(const char8_t* utf8) {
    return encode(QString::fromUtf8(reinterpret_cast<const char*>(utf8))).bytes;
}

QString decode(const QByteArray& sjis) {
    // The converter would keep a lead byte at the very end for a next text that never comes.
    qsizetype last = 0;
    for (qsizetype pos = 0; pos < sjis.size(); pos += charLength(sjis, pos))
        last = pos;
    QString decoded = decoder()(sjis);
    if (!sjis.isEmpty() && last == sjis.size() - 1 &&
        isLeadByte(static_cast<unsigned char>(sjis[last])))
        decoded += QChar(QChar::ReplacementCharacter);
    return decoded;
}

Encoded encode(const QString& text) {
    QStringEncoder& whole = encoder();
    QByteArray bytes = whole(text);
    if (!whole.hasError())
        return {bytes, std::nullopt};
    for (char32_t ch : text.toUcs4()) {
        QStringEncoder& single = encoder();
        const QByteArray ignored = single(QString::fromUcs4(&ch, 1));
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
