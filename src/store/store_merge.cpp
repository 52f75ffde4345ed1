#include "store/store_merge.h"

#include "store/record_key.h"

#include <QHashFunctions>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace store {

namespace {

// A damaged file may hold one identity twice; the k-th occurrence in one list is the k-th in
// another. The occurrence goes after the identity at a fixed width, so keys cannot collide.
template <class T, class Identity>
std::vector<QByteArray> occurrence_keys(const std::vector<T>& list, Identity identity) {
    std::vector<QByteArray> keys;
    keys.reserve(list.size());
    std::unordered_map<QByteArray, int> seen;
    for (const T& item : list) {
        QByteArray key = identity(item);
        const int occurrence = seen[key]++;
        key.append(reinterpret_cast<const char*>(&occurrence), sizeof occurrence);
        keys.push_back(std::move(key));
    }
    return keys;
}

using Positions = std::unordered_map<QByteArray, int>;

Positions positions_of(const std::vector<QByteArray>& keys) {
    Positions at;
    at.reserve(keys.size());
    for (int i = 0; i < int(keys.size()); ++i)
        at.emplace(keys[i], i);
    return at;
}

int find(const Positions& at, const QByteArray& key) {
    const auto it = at.find(key);
    return it == at.end() ? -1 : it->second;
}

// Whether the entries that base, this list and other all hold appear here in another order
// than in base.
bool reordered(const std::vector<QByteArray>& keys, const Positions& base, const Positions& other) {
    int last = -1;
    for (const QByteArray& key : keys) {
        const int b = find(base, key);
        if (b < 0 || find(other, key) < 0)
            continue;
        if (b < last)
            return true;
        last = b;
    }
    return false;
}

// Three-way merge of lists whose entries are matched by identity and occurrence. both_changed
// decides an entry that disk and ours each changed in their own way. What one side changed
// beats the other side's removal, so nothing typed is lost.
//
// Order: the disk's list, then what only ours holds (its additions, and what ours changed and
// the disk removed), in ours's order. When ours reordered the shared entries and the disk did
// not, ours's order stands instead, and what only the disk holds goes after the disk entry
// it follows there (to the front when nothing precedes it, to the end when ours removed
// that entry); ours's additions still come last.
template <class T, class Identity, class BothChanged>
std::vector<T> merge_lists(const std::vector<T>& base, const std::vector<T>& disk,
                           const std::vector<T>& ours, Identity identity,
                           BothChanged both_changed) {
    if (disk == base)
        return ours;
    if (ours == base)
        return disk;

    const std::vector<QByteArray> base_keys = occurrence_keys(base, identity);
    const std::vector<QByteArray> disk_keys = occurrence_keys(disk, identity);
    const std::vector<QByteArray> ours_keys = occurrence_keys(ours, identity);
    const Positions base_at = positions_of(base_keys);
    const Positions disk_at = positions_of(disk_keys);
    const Positions ours_at = positions_of(ours_keys);

    // What each disk entry becomes; an ours entry matched to one is placed through it.
    std::vector<std::optional<T>> from_disk(disk.size());
    std::vector<bool> ours_matched(ours.size(), false);
    for (int i = 0; i < int(disk.size()); ++i) {
        const T& d = disk[i];
        const int b = find(base_at, disk_keys[i]);
        const int o = find(ours_at, disk_keys[i]);
        if (b >= 0 && o >= 0) {
            ours_matched[o] = true;
            if (d == base[b])
                from_disk[i] = ours[o];
            else if (ours[o] == base[b] || ours[o] == d)
                from_disk[i] = d;
            else
                from_disk[i] = both_changed(d, ours[o]);
        } else if (b >= 0) {
            if (d != base[b])
                from_disk[i] = d;
        } else {
            // Both added an entry under one identity: an equal one is kept once, different
            // ones both, ours's with ours's additions.
            if (o >= 0 && ours[o] == d)
                ours_matched[o] = true;
            from_disk[i] = d;
        }
    }
    std::vector<std::optional<T>> from_ours(ours.size());
    for (int j = 0; j < int(ours.size()); ++j) {
        if (ours_matched[j])
            continue;
        const int b = find(base_at, ours_keys[j]);
        if (b < 0 || ours[j] != base[b])
            from_ours[j] = ours[j];
    }

    std::vector<T> merged;
    merged.reserve(disk.size() + ours.size());
    if (!reordered(ours_keys, base_at, disk_at) || reordered(disk_keys, base_at, ours_at)) {
        for (std::optional<T>& entry : from_disk)
            if (entry)
                merged.push_back(std::move(*entry));
        for (std::optional<T>& entry : from_ours)
            if (entry)
                merged.push_back(std::move(*entry));
        return merged;
    }

    // What only the disk holds follows the disk entry before it; after one removed here it
    // has no place left and goes to the end. Slot 0 is the front, slot j + 1 follows ours[j].
    const int end_slot = int(ours.size()) + 1;
    std::vector<std::vector<int>> in_slot(ours.size() + 2);
    std::vector<int> shared_from_disk(ours.size(), -1);
    int slot = 0;
    for (int i = 0; i < int(disk.size()); ++i) {
        const int o = find(ours_at, disk_keys[i]);
        if (o >= 0 && find(base_at, disk_keys[i]) >= 0) {
            shared_from_disk[o] = i;
            slot = o + 1;
        } else if (from_disk[i]) {
            in_slot[slot].push_back(i);
        } else {
            slot = end_slot;
        }
    }
    const auto place = [&](int at) {
        for (int i : in_slot[at])
            merged.push_back(std::move(*from_disk[i]));
    };
    place(0);
    for (int j = 0; j < int(ours.size()); ++j) {
        if (shared_from_disk[j] >= 0) {
            merged.push_back(std::move(*from_disk[shared_from_disk[j]]));
            place(j + 1);
        } else if (from_ours[j] && find(base_at, ours_keys[j]) >= 0) {
            merged.push_back(std::move(*from_ours[j]));
        }
    }
    place(end_slot);
    for (int j = 0; j < int(ours.size()); ++j)
        if (from_ours[j] && find(base_at, ours_keys[j]) < 0)
            merged.push_back(std::move(*from_ours[j]));
    return merged;
}

// A memo is known by its body number; one without a body only by all it holds.
QByteArray memo_identity(const MemoRecord& memo) {
    if (memo.memo_no > 0)
        return 'n' + QByteArray::number(memo.memo_no);
    return 'r' + record_key(memo);
}

// For a conflict copy: two memos that took one number on two machines have other titles or
// categories, and are never taken for one memo changed on both sides.
QByteArray copy_memo_identity(const MemoRecord& memo) {
    QByteArray key = memo_identity(memo);
    if (memo.memo_no == 0)
        return key;
    append_key_field(key, memo.bunrui);
    append_key_field(key, memo.title);
    return key;
}

// "yy/mm/dd hh:nn:ss" sorts as text in time order within a century; an empty stamp sorts
// first, as the oldest. On a tie this run's edit wins.
MemoRecord newer(const MemoRecord& d, const MemoRecord& o) {
    return d.kousin > o.kousin ? d : o;
}

} // namespace

MemoList merge_index(const MemoList& base, const MemoList& disk, const MemoList& ours) {
    return merge_lists(base, disk, ours, memo_identity, newer);
}

MemoList merge_index_copy(const MemoList& base, const MemoList& disk, const MemoList& ours) {
    return merge_lists(base, disk, ours, copy_memo_identity, newer);
}

CategoryList merge_bunrui(const CategoryList& base, const CategoryList& disk,
                          const CategoryList& ours) {
    // "全部" is no category of its own: it leads the list once, whatever a damaged file holds.
    const auto without_all = [](const CategoryList& list) {
        CategoryList categories;
        categories.reserve(list.size());
        for (const QByteArray& category : list)
            if (category != all_categories())
                categories.push_back(category);
        return categories;
    };
    const auto itself = [](const QByteArray& category) { return category; };
    // A category is its own identity, so no side can change one, only add or remove it.
    const auto ours_wins = [](const QByteArray&, const QByteArray& o) { return o; };
    CategoryList merged = {all_categories()};
    for (QByteArray& category :
         merge_lists(without_all(base), without_all(disk), without_all(ours), itself, ours_wins))
        merged.push_back(std::move(category));
    return merged;
}

KeywordList merge_kensaku(const KeywordList& base, const KeywordList& disk,
                          const KeywordList& ours) {
    if (ours == base)
        return disk;
    if (disk == base)
        return ours;
    // Equal keywords are kept apart in a history, so the disk's count against ours's one by one.
    std::vector<QByteArray> keywords;
    std::unordered_map<QByteArray, int> in_ours;
    for (const QByteArray& keyword : ours) {
        if (keyword.isEmpty())
            continue;
        keywords.push_back(keyword);
        ++in_ours[keyword];
    }
    for (const QByteArray& keyword : disk) {
        if (keyword.isEmpty())
            continue;
        auto it = in_ours.find(keyword);
        if (it != in_ours.end() && it->second > 0)
            --it->second;
        else
            keywords.push_back(keyword);
    }
    KeywordList merged;
    for (std::size_t i = 0; i < merged.size() && i < keywords.size(); ++i)
        merged[i] = keywords[i];
    return merged;
}

SettingsLines merge_settings(const SettingsLines& base, const SettingsLines& disk,
                             const SettingsLines& ours) {
    SettingsLines merged = disk;
    merged.last_memo_no = std::max(disk.last_memo_no, ours.last_memo_no);
    for (std::size_t i = 0; i < merged.reserved_lines.size(); ++i)
        if (ours.reserved_lines[i] != base.reserved_lines[i])
            merged.reserved_lines[i] = ours.reserved_lines[i];
    for (std::size_t i = 0; i < merged.settings.size(); ++i)
        if (ours.settings[i] != base.settings[i])
            merged.settings[i] = ours.settings[i];
    return merged;
}

} // namespace store
