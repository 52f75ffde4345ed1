/*
 * Deletes memos by removing the body file first and the record second. Deleting a category
 * rebuilds the table from the records that stay, then the category list. Both functions leave
 * writing the index and the category list to their caller.
 */
#include "edit/memo_removal.h"

#include "store/store_files.h"

#include <vector>

namespace edit {

namespace {

store::WriteResult remove_body_of(const store::MemoStore& store, const store::MemoRecord& memo) {
    return memo.memo_no == 0 ? store::WriteResult::success()
                             : store::remove_body(store, memo.memo_no);
}

} // namespace

store::WriteResult delete_memo(store::MemoStore& store, int record) {
    store::WriteResult removed = remove_body_of(store, store.memos[record]);
    if (removed.ok)
        store.memos.erase(store.memos.begin() + record);
    return removed;
}

store::WriteResult delete_category(store::MemoStore& store, const QByteArray& category) {
    // Counts as success until a failure replaces it.
    store::WriteResult first_failure;
    // Entry 0 is carried over unexamined, because memos start at 1.
    std::vector<store::MemoRecord> kept{store.memos[0]};
    for (int i = 1; i <= store.memo_count(); ++i) {
        const store::MemoRecord& memo = store.memos[i];
        if (memo.bunrui == category) {
            const store::WriteResult removed = remove_body_of(store, memo);
            if (removed.ok)
                continue;
            // If memos 1 to 3 match and only 2 fails, 1 and 3 go, 2 stays, and its failure is
            // returned.
            if (first_failure.ok)
                first_failure = removed;
        }
        kept.push_back(memo);
    }
    store.memos = std::move(kept);
    // A category some memo still carries stays on offer, so the deletion can be retried.
    if (!first_failure.ok)
        return first_failure;

    // The first two entries are copied without comparing, so no category name can remove them.
    std::vector<QByteArray> categories{store.bunrui_list[0], store.bunrui_list[1]};
    for (int i = 2; i <= store.bunrui_count(); ++i)
        if (store.bunrui_list[i] != category)
            categories.push_back(store.bunrui_list[i]);
    store.bunrui_list = std::move(categories);
    return first_failure;
}

} // namespace edit
