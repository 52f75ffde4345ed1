/*
 * Encodes text as UTF-16 one code unit at a time, so a surrogate pair becomes two units in their
 * order.
 */
#include "text_forms.h"

namespace fake {

QByteArray utf16_with_bom(const QString& text, bool little_endian) {
    QByteArray bytes = little_endian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar ch : text) {
        const char high = static_cast<char>(ch.unicode() >> 8);
        const char low = static_cast<char>(ch.unicode() & 0xFF);
        // "A" is 0x0041: 41 00 in little endian, 00 41 in big endian.
        bytes.append(little_endian ? low : high).append(little_endian ? high : low);
    }
    return bytes;
}

} // namespace fake
