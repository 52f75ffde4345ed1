#include "text/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>

namespace text {

namespace {
constexpr const char* kCodec = "windows-31j";
}

QByteArray sj(const char8_t* utf8) {
    return encode(QString::fromUtf8(reinterpret_cast<const char*>(utf8))).bytes;
}

QString decode(const QByteArray& sjis) {
    QStringDecoder decoder(kCodec);
    return decoder(sjis);
}

Encoded encode(const QString& text) {
    QStringEncoder encoder(kCodec);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError())
        return {bytes, std::nullopt};
    for (char32_t ch : text.toUcs4()) {
        QStringEncoder single(kCodec);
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
