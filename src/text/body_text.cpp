#include "text/body_text.h"

#include "text/sjis.h"

#include <QStringDecoder>

namespace text {

namespace {

QString decoded_as(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // A byte order mark after the first one is a character of the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// Shift-JIS is rarely valid UTF-8, and never once it holds half-width kana or a
// double-byte character whose second byte is below 0x80; a text of ASCII and two-byte
// UTF-8 characters alone is too likely to be Shift-JIS to be taken for UTF-8.
bool is_utf8_of_wide_characters(const QByteArray& bytes) {
    bool wide = false;
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0xE0) {
            wide = true;
            break;
        }
    if (!wide)
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

QString decoded(const QByteArray& file) {
    const QByteArrayView bytes(file);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decoded_as(QStringConverter::Utf8, bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decoded_as(QStringConverter::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decoded_as(QStringConverter::Utf16BE, bytes.sliced(2));
    if (is_utf8_of_wide_characters(file))
        return decoded_as(QStringConverter::Utf8, bytes);
    return decode(file);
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
