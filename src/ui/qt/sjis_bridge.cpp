#include "ui/qt/sjis_bridge.h"

#include "text/sjis.h"

namespace ui::qt {

QString qstring_of(const QByteArray& sjis) {
    QString decoded = text::decode(sjis);
    if (text::encode(decoded).refused)
        return text::decode(text::encodeLossy(decoded));
    return decoded;
}

QByteArray sjis_of(const QString& text) {
    text::Encoded encoded = text::encode(text);
    if (encoded.refused)
        return text::encodeLossy(text);
    return encoded.bytes;
}

QString describe_char(char32_t ch) {
    const QString code = QStringLiteral("%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0'));
    return QStringLiteral("「%1」(U+%2)").arg(QString::fromUcs4(&ch, 1), code.toUpper());
}

} // namespace ui::qt
