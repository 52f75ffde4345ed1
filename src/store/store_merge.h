#pragma once

#include "store/limits.h"
#include "store/memo_record.h"

#include <QByteArray>

#include <array>
#include <vector>

// Merging a store file that another program changed since this run last read or wrote it:
// base is that version, disk the one there now, ours what this run holds. Nothing one side
// added or changed is lost, unless the other side changed the same thing too. When disk
// equals base the result is ours, when ours equals base the disk's.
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

// A memo is matched by its body number, one without a body by all six fields; the k-th of
// equal keys in one list is the k-th in another. A change beats the other side's removal;
// where both changed a memo, the newer kousin wins, this run's on a tie. Two different memos
// both sides added under one number are both kept, for a later step to part. Order: the
// disk's, then what only this run holds (its additions, and memos it changed that the disk
// removed) in this run's order; when only this run reordered the memos both hold, its order,
// with what only the disk holds after the memo it follows there.
MemoList merge_index(const MemoList& base, const MemoList& disk, const MemoList& ours);
// As merge_index, but a numbered memo is known by its number, title and category together: a
// conflict copy may hold another memo that took the same number on the other machine.
MemoList merge_index_copy(const MemoList& base, const MemoList& disk, const MemoList& ours);
// "全部" once and first; the rest ordered as the memos are, a removal on either side stands.
CategoryList merge_bunrui(const CategoryList& base, const CategoryList& disk,
                          const CategoryList& ours);
// This run's keywords first, then the disk's it lacks (one for one), cut and padded to 20.
KeywordList merge_kensaku(const KeywordList& base, const KeywordList& disk,
                          const KeywordList& ours);
// The larger counter; every other line the disk's unless this run changed it.
SettingsLines merge_settings(const SettingsLines& base, const SettingsLines& disk,
                             const SettingsLines& ours);

} // namespace store
