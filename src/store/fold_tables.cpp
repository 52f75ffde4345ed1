#include "store/conflict_copies.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace store {

namespace {

bool same_memo(const MemoRecord& a, const MemoRecord& b) {
    return a.memo_no == b.memo_no && a.title == b.title && a.bunrui == b.bunrui;
}

bool equal_but_number(const MemoRecord& a, const MemoRecord& b) {
    MemoRecord renumbered = a;
    renumbered.memo_no = b.memo_no;
    return renumbered == b;
}

} // namespace

MemoList fold_index(const MemoList& book, const MemoList& copy, const FoldBase& known) {
    // A memo parted from a number it shared, as when the copy is folded in once more, is held
    // by the book: only its number differs.
    MemoList theirs;
    std::vector<bool> held(book.size(), false);
    for (const MemoRecord& memo : copy) {
        const auto parted = std::find_if(book.begin(), book.end(), [&](const MemoRecord& ours) {
            return memo.memo_no > 0 && ours.memo_no > 0 && ours.memo_no != memo.memo_no &&
                   !held[&ours - book.data()] && equal_but_number(ours, memo);
        });
        if (parted != book.end() && std::find(book.begin(), book.end(), memo) == book.end())
            held[parted - book.begin()] = true;
        else
            theirs.push_back(memo);
    }
    // The version both sides started from, as far as this run can tell: what the copy holds
    // as this run knew it.
    MemoList base;
    for (const MemoRecord& memo : theirs) {
        if (std::find(book.begin(), book.end(), memo) != book.end())
            continue;
        if (known.seen_memo(memo)) {
            base.push_back(memo);
            continue;
        }
        // Changed on both sides: the older of the two stands for the start, so the newer wins.
        const auto ours = std::find_if(book.begin(), book.end(), [&](const MemoRecord& m) {
            return memo.memo_no > 0 && same_memo(m, memo);
        });
        if (ours != book.end())
            base.push_back(ours->kousin < memo.kousin ? *ours : memo);
    }
    // A memo the copy lacks whose body the other side moved to its trash: it was there when
    // both sides parted, and that side deleted it.
    for (const MemoRecord& ours : book) {
        const bool in_copy = std::any_of(theirs.begin(), theirs.end(),
                                         [&](const MemoRecord& m) { return same_memo(m, ours); });
        if (ours.memo_no == 0 || in_copy || !known.seen_memo(ours))
            continue;
        if (known.body_gone(ours.memo_no))
            base.push_back(ours);
        else if (known.kept_for_now)
            known.kept_for_now(ours);
    }
    return merge_index_copy(base, book, theirs);
}

CategoryList fold_bunrui(const CategoryList& book, const CategoryList& copy,
                         const std::function<bool(const QByteArray&)>& seen) {
    CategoryList theirs;
    for (const QByteArray& category : copy)
        if (std::find(theirs.begin(), theirs.end(), category) == theirs.end())
            theirs.push_back(category);
    CategoryList base;
    for (const QByteArray& category : theirs)
        if (category != all_categories() && seen(category))
            base.push_back(category);
    return merge_bunrui(base, book, theirs);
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
