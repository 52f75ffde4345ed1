/*
 * Writes the date and update stamps of memos as text and reads an update stamp back, checking its
 * form first and then whether its date and time exist.
 */
#include "store/timestamps.h"

#include <QRegularExpression>

namespace store {

QByteArray today_text(const QDateTime& now) {
    return now.date().toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
}

// Only two digits of the year are kept, so kousin_time gives back the same year only for 2000 to
// 2099.
QByteArray kousin_text(const QDateTime& now) {
    return now.toString(QStringLiteral("yy/MM/dd HH:mm:ss")).toLatin1();
}

std::optional<QDateTime> kousin_time(const QByteArray& kousin) {
    // QDateTime reads "yy" as 19yy.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{2})/([0-9]{2})/([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(kousin));
    if (!match.hasMatch())
        return std::nullopt;
    const auto field = [&](int n) { return match.captured(n).toInt(); };
    // The pattern checks digits, not ranges: "26/02/30 10:00:00" matches, but gives an invalid
    // date and so no result.
    const QDate date(2000 + field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    // QDateTime takes a day with no valid time for its midnight.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace store
