#include "tidy/forget_missing_bodies.h"

#include "store/folder_entries.h"
#include "store/store_files.h"

namespace tidy {

void forget_missing_bodies(store::MemoStore& store) {
    // One listing for all records: a body found under an upper-case name is there too.
    const store::FolderEntries bodies(store::store_path(store, store::MEMO_DIR));
    for (int i = 1; i <= store.memo_count(); ++i) {
        store::MemoRecord& memo = store.memos[i];
        if (memo.memo_no != 0 && !bodies.find(store::body_file_name(memo.memo_no))) {
            memo.memo_no = 0;
            memo.secret.clear();
        }
    }
    for (int row = 1; row <= store.listed_count; ++row) {
        const store::MemoRecord& memo = store.memos[store.row_record[row]];
        store.row_memo_no[row] = memo.memo_no;
        store.row_secret[row] = memo.secret;
    }
}

} // namespace tidy
