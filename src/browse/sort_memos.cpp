#include "browse/sort_memos.h"

#include "browse/memo_list.h"

#include <algorithm>

namespace browse {

namespace {

// Shift-JIS texts order by their bytes taken as unsigned values; a prefix comes first.
bool bytes_less(const QByteArray& a, const QByteArray& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool sorts_before(const store::MemoRecord& a, const store::MemoRecord& b, SortKey key) {
    switch (key) {
    case SortKey::Kousin:
        // As text, as it always was: "00/01/01 …" (2000) lists after "99/12/31 …" (1999).
        return bytes_less(b.kousin, a.kousin);
    case SortKey::Bunrui:
        return bytes_less(a.bunrui, b.bunrui);
    case SortKey::Hiduke:
        return bytes_less(a.hiduke, b.hiduke);
    }
    return false;
}

} // namespace

void sort_memos(ui::Context& ctx, SortKey key) {
    std::vector<store::MemoRecord>& memos = ctx.store.memos;
    std::stable_sort(memos.begin() + 1, memos.end(),
                     [key](const store::MemoRecord& a, const store::MemoRecord& b) {
                         return sorts_before(a, b, key);
                     });
    // No pending event runs before the refill: a click in between would act on rows that
    // no longer match the table.
    show_all_memos(ctx);
}

} // namespace browse
