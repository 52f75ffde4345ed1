#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace store {

// Today's date as the memos carry it: "2026/12/20".
QByteArray today_text(const QDateTime& now);
// The update timestamp "yy/mm/dd hh:nn:ss".
QByteArray kousin_text(const QDateTime& now);
// The moment an update timestamp names, in local time, the year 20yy; nothing for an empty
// or damaged one.
std::optional<QDateTime> kousin_time(const QByteArray& kousin);

} // namespace store
