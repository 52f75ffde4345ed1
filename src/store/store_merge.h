#pragma once

#include "store/limits.h"
#include "store/memo_record.h"

#include <QByteArray>

#include <array>
#include <vector>

// Merging a store file that another program changed since this run last read or wrote it:
// base is that version, disk the one there now, ours what this run holds. Nothing one side
// added or changed is lost.
namespace store {

// In table order, without the unused entry 0 of MemoStore's tables.
using MemoList = std::vector<MemoRecord>;
// "全部" first.
using CategoryList = std::vector<QByteArray>;
using KeywordList = std::array<QByteArray, KENSAKU_COUNT>;

// The lines of kotav.ini a merge decides; the placement is always this window's.
struct SettingsLines {
    std::array<QByteArray, 2> reserved_lines;
    int last_memo_no = 0;
    std::array<QByteArray, SETTINGS_COUNT> settings;

    bool operator==(const SettingsLines&) const = default;
};

MemoList merge_index(const MemoList& base, const MemoList& disk, const MemoList& ours);
CategoryList merge_bunrui(const CategoryList& base, const CategoryList& disk,
                          const CategoryList& ours);
KeywordList merge_kensaku(const KeywordList& base, const KeywordList& disk,
                          const KeywordList& ours);
SettingsLines merge_settings(const SettingsLines& base, const SettingsLines& disk,
                             const SettingsLines& ours);

} // namespace store
