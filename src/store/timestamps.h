#pragma once

#include <QByteArray>
#include <QDateTime>

namespace store {

// Today's date as the memos carry it: "2026/12/20".
QByteArray today_text(const QDateTime& now);
// The update timestamp "yy/mm/dd hh:nn:ss".
QByteArray kousin_text(const QDateTime& now);

} // namespace store
