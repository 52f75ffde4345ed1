/*
 * Keeps the three row maps in step, two entries longer than the rows listed: entry 0 and the
 * closing blank one.
 */
#include "store/memo_store.h"

namespace store {

void MemoStore::clear_rows() {
    listed_count = 0;
    row_memo_no.assign(2, 0);
    row_secret.assign(2, {});
    row_record.assign(2, 0);
}

// After three rows the maps hold five entries; entry 4 is the blank one, which the next call
// overwrites.
void MemoStore::append_row(int record) {
    ++listed_count;
    row_memo_no.resize(listed_count + 2, 0);
    row_secret.resize(listed_count + 2);
    row_record.resize(listed_count + 2, 0);
    row_memo_no[listed_count] = memos[record].memo_no;
    row_secret[listed_count] = memos[record].secret;
    row_record[listed_count] = record;
    row_memo_no[listed_count + 1] = 0;
    row_secret[listed_count + 1].clear();
    row_record[listed_count + 1] = 0;
}

} // namespace store
