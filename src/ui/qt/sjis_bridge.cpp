/*
 * Converts between the program's bytes and Qt's strings, encoding lossily only when the strict
 * encoder refuses.
 */
#include "ui/qt/sjis_bridge.h"

#include "text/sjis.h"

namespace ui::qt {

QString qstring_of(const QByteArray& sjis) {
    return text::decode(sjis);
}

QByteArray sjis_of(const QString& text) {
    text::Encoded encoded = text::encode(text);
    if (encoded.refused)
        return text::encodeLossy(text);
    return encoded.bytes;
}

} // namespace ui::qt
