#include "store/timestamps.h"

namespace store {

QByteArray today_text(const QDateTime& now) {
    return now.date().toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
}

QByteArray kousin_text(const QDateTime& now) {
    return now.toString(QStringLiteral("yy/MM/dd HH:mm:ss")).toLatin1();
}

} // namespace store
