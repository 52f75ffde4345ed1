#pragma once

#include <QByteArray>

namespace store {

inline constexpr int MEMO_MAX = 1000;
inline constexpr int BUNRUI_MAX = 1000;
inline constexpr int KENSAKU_COUNT = 20;
inline constexpr int SETTINGS_COUNT = 10;
inline constexpr qint64 BODY_MAX_BYTES = 32000;
// Above this a memo number read from a damaged file no longer moves the counter, so
// handing out the next number can never overflow.
inline constexpr int MEMO_NO_MAX = 99999999;

const QByteArray& app_title();
// "全部", entry 1 of the category list: the pseudo-category of every memo.
const QByteArray& all_categories();
const QByteArray& secret_mark();

} // namespace store
