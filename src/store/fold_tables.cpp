#include "store/conflict_copies.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace store {

namespace {

// The first record of the book, not matched yet, that test accepts.
template <typename Test>
std::optional<size_t> unmatched(const MemoList& book, const std::vector<bool>& matched, Test test) {
    for (size_t i = 0; i < book.size(); ++i)
        if (!matched[i] && test(book[i]))
            return i;
    return std::nullopt;
}

} // namespace

MemoList fold_index(const MemoList& book, const MemoList& copy) {
    MemoList folded = book;
    // Each record of the book answers for one record of the copy: a memo the copy holds
    // twice where the book holds it once is there twice afterwards.
    std::vector<bool> matched(book.size(), false);
    for (const MemoRecord& memo : copy) {
        std::optional<size_t> same =
            unmatched(book, matched, [&](const MemoRecord& ours) { return ours == memo; });
        if (!same && memo.memo_no > 0) {
            // Parted from a number it shared, as when the copy is folded in once more: only
            // the number differs.
            same = unmatched(book, matched, [&](const MemoRecord& ours) {
                MemoRecord renumbered = ours;
                renumbered.memo_no = memo.memo_no;
                return ours.memo_no > 0 && renumbered == memo;
            });
        }
        if (!same && memo.memo_no > 0) {
            // A memo changed on both machines keeps its number, title and category; another
            // memo that took the same number on the other machine is a memo of its own.
            same = unmatched(book, matched, [&](const MemoRecord& ours) {
                return ours.memo_no == memo.memo_no && ours.title == memo.title &&
                       ours.bunrui == memo.bunrui;
            });
            // "yy/mm/dd hh:nn:ss" of one century compares in time order; empty is oldest.
            if (same && memo.kousin > folded[*same].kousin)
                folded[*same] = memo;
        }
        if (same)
            matched[*same] = true;
        else
            folded.push_back(memo);
    }
    return folded;
}

CategoryList fold_bunrui(const CategoryList& book, const CategoryList& copy) {
    CategoryList folded = book;
    if (folded.empty() || folded.front() != all_categories())
        folded.insert(folded.begin(), all_categories());
    for (const QByteArray& category : copy)
        if (std::find(folded.begin(), folded.end(), category) == folded.end())
            folded.push_back(category);
    return folded;
}

KeywordList fold_kensaku(const KeywordList& book, const KeywordList& copy) {
    // The book's own entries stay as they are, a keyword typed twice included.
    std::vector<QByteArray> keywords;
    std::copy_if(book.begin(), book.end(), std::back_inserter(keywords),
                 [](const QByteArray& keyword) { return !keyword.isEmpty(); });
    for (const QByteArray& keyword : copy)
        if (!keyword.isEmpty() &&
            std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
            keywords.push_back(keyword);
    KeywordList folded;
    std::copy_n(keywords.begin(), std::min(keywords.size(), folded.size()), folded.begin());
    return folded;
}

} // namespace store
