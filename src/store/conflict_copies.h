#pragma once

#include "store/book_parts.h"
#include "store/memo_store.h"
#include "store/store_merge.h"
#include "store/write_result.h"

#include <QString>

#include <vector>

// The copies a sync engine leaves beside a file that changed on two machines at once:
// "kotav.sync-conflict-20261221-101500-ABCDEFG.dat" (Syncthing),
// "kotav (conflicted copy 2026-12-21 101500).dat" (Nextcloud),
// "kotav (Taro's conflicted copy 2026-12-21).dat" (Dropbox), and the same for the bodies in
// the memo folder.
namespace store {

struct ConflictCopy {
    // Full path of the copy.
    QString path;
    // The name of the file it is a copy of, as the folder holds that name:
    // "kotav.dat", "KOTAV.DAT", "m0000005.txt".
    QString of;
};

// The conflict copies of the four store files in base_dir and of the bodies in the memo
// folder, in name order.
std::vector<ConflictCopy> find_conflict_copies(const MemoStore& store);

// What a conflict copy holds that the book lacks is added; nothing is removed on its word.
MemoList fold_index(const MemoList& book, const MemoList& copy);
CategoryList fold_bunrui(const CategoryList& book, const CategoryList& copy);
KeywordList fold_kensaku(const KeywordList& book, const KeywordList& copy);

// Two memos (or more) holding one memo number are parted: one keeps the body file of that
// number, each other takes the next free number (see next_free_memo_no) with a body file of
// its own. Answers whether the memo table changed; failures are body files that could not
// be moved or copied, their memos left as they were.
struct Parting {
    bool changed = false;
    std::vector<WriteResult> failures;
};
Parting part_shared_numbers(MemoStore& store);

// Above last_memo_no, above every number in the memo table and with no body file of that
// name in the memo folder (in any case); 0 when none is left below MEMO_NO_MAX + 1.
int next_free_memo_no(const MemoStore& store);

struct ConflictFold {
    // BookPart bits of what changed in the store.
    unsigned changed = NO_PART;
    // Copies folded in: to go to the trash once the files they went into are saved.
    std::vector<QString> folded;
    // Copies that could not be folded in (full paths), with what to do about each.
    std::vector<std::pair<QString, QString>> left;
    std::vector<WriteResult> failures;
};
// Folds every conflict copy into the store in memory (and moves body copies to the numbers
// they now belong to); saves nothing and trashes nothing.
ConflictFold fold_conflict_copies(MemoStore& store);

// One message naming each copy left with its full path and what to do with it.
QByteArray left_copies_message(const std::vector<std::pair<QString, QString>>& left);

} // namespace store
