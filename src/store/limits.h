#pragma once

#include <QByteArray>

namespace store {

inline constexpr int MEMO_MAX = 1000;
inline constexpr int BUNRUI_MAX = 1000;
inline constexpr int KENSAKU_COUNT = 20;
inline constexpr int SETTINGS_COUNT = 10;
inline constexpr qint64 BODY_MAX_BYTES = 32000;

const QByteArray& app_title();
// "全部", entry 1 of the category list: the pseudo-category of every memo.
const QByteArray& all_categories();
const QByteArray& secret_mark();

} // namespace store
