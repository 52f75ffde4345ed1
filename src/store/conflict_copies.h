#pragma once

#include "store/book_parts.h"
#include "store/memo_store.h"
#include "store/store_merge.h"
#include "store/write_result.h"

#include <QString>

#include <functional>
#include <vector>

// The copies a sync engine leaves beside a file that changed on two machines at once, in the
// forms conflict_names reads, in base_dir and in the memo folder.
namespace store {

struct ConflictCopy {
    // Full path of the copy.
    QString path;
    // The name of the file it is a copy of. A store file's is the name base_dir holds it by
    // (see store_names): "kotav.dat", or "KOTAV.DAT" also for "kotav.sync-conflict-….dat". A
    // body's is the stem and extension as the copy's name reads them: "m0000005.txt",
    // "M0000005.TXT"; body_memo_no reads its number.
    QString of;
    // The engine's tag (see CopyName).
    QString tag;
};

// The conflict copies of the four store files in base_dir, then those of the bodies in the
// memo folder, each in name order. Stems and extensions match whatever the case of their
// ASCII letters, the engines' own words only as the engines write them; regular files only,
// no links.
std::vector<ConflictCopy> find_conflict_copies(const MemoStore& store);

// What this run knows beyond the book and a conflict copy, for folding the copy in three-way.
struct FoldBase {
    // Whether this run has read or written the memo as it stands (see SeenRecords).
    std::function<bool(const MemoRecord&)> seen_memo;
    // Whether the memo number's body file is gone from the memo folder.
    std::function<bool(int memo_no)> body_gone;
    // Told of each memo the copy lacks that this run has seen while its body is still here.
    std::function<void(const MemoRecord&)> kept_for_now;
};

// A conflict copy of the index merged into the book as merge_index merges the file (a change
// beats the other side's removal; changed on both, the newer update stamp wins), against the
// version the two sides parted from as far as this run can tell: the copy's memos this run
// has seen as they stand, a memo changed on both sides as the older of the two, and a memo
// the copy lacks whose body is gone. So a memo deleted here and left alone there stays
// deleted, one changed there comes back changed, and what only the copy holds is added. A
// copy's memo numbered n that the book holds equal but for its number (parted since) is
// held; the book's memo n of another title or category is another memo, and both stay. The
// book's order; what the copy adds after it, in the copy's order.
MemoList fold_index(const MemoList& book, const MemoList& copy, const FoldBase& known);
// The same for categories: one the copy holds that this run has seen and the book no longer
// has stays removed. "全部" first, then the book's, then the copy's additions in its order.
CategoryList fold_bunrui(const CategoryList& book, const CategoryList& copy,
                         const std::function<bool(const QByteArray&)>& seen);
// A conflict copy's bytes folded into the store as fold_index (or fold_bunrui) folds them;
// answers the BookPart bit of what changed. What the copy holds counts as seen from then on,
// and the index's memos keep the engine's tag of the copy (see tag_memos).
unsigned fold_index_copy(MemoStore& store, const QByteArray& bytes, const QString& tag = {});
unsigned fold_bunrui_copy(MemoStore& store, const QByteArray& bytes);
// The book's keywords that are not empty, in order, then the copy's it lacks; cut to
// KENSAKU_COUNT, the rest empty.
KeywordList fold_kensaku(const KeywordList& book, const KeywordList& copy);

// Two memos (or more) holding one memo number are parted: one keeps the body file of that
// number, each other takes the next free number (see next_free_memo_no) with a body file of
// its own, and last_memo_no follows. Which memo was last saved with which file (the body,
// its conflict copies) is told first by what ties them for certain: the engine's tag shared
// by the copy of the index the memo came in and a copy of the body (see tag_memos), or the
// body this run wrote for the memo itself (see remember_body). For the rest, the files'
// modification times against the update stamps, the pairing whose differences add up to
// the least; a memo without a stamp is the oldest; where that chose between two memos or
// more, unsure names them.
// The memo paired with the body keeps the number. A copy becomes its memo's body, renamed
// under the new number; a memo without one gets a byte-for-byte copy of the body it showed
// until now. Without the number's body, the number stays with a memo no copy goes with (or
// the first memo's copy takes the number's name), and the others take numbers of their own.
// Nothing is deleted or replaced. Answers whether the memo table changed; failures are body
// files that could not be moved or copied, their memos left as they were, and a failed sync
// of the memo folder after the renames (the memos have their new numbers then).
//
// A sync engine may bring the index before the bodies: with Wait, a number is parted only
// once the body and a copy for each other memo are there, so no memo is given a body that is
// still on its way; waiting then tells of such a number. CopyBody parts with the files as
// they are, once the folder has stood still.
enum class MissingBodies { Wait, CopyBody };
struct Parting {
    bool changed = false;
    bool waiting = false;
    std::vector<WriteResult> failures;
    // For each number where only the times told which body is whose, a message naming the
    // memos that may have each other's bodies.
    std::vector<QString> unsure;
};
Parting part_shared_numbers(MemoStore& store, MissingBodies missing);

// Above last_memo_no, above every number in the memo table (but those past MEMO_NO_MAX a
// damaged index may hold) and with nothing of that body file's name in the memo folder, in
// any case; 0 when none is left below MEMO_NO_MAX + 1.
int next_free_memo_no(const MemoStore& store);

struct ConflictFold {
    // A number two memos hold waits for its bodies (see part_shared_numbers), or a file is
    // gone while copies of it lie beside it: to be folded once the folder has stood still.
    bool waiting = false;
    // BookPart bits of what changed in the store.
    unsigned changed = NO_PART;
    // Copies folded in: to go to the trash once the files they went into are saved.
    std::vector<QString> folded;
    // Copies that could not be folded in (full paths), with what to do about each.
    std::vector<std::pair<QString, QString>> left;
    std::vector<WriteResult> failures;
    // See Parting.
    std::vector<QString> unsure;
};
// Folds every conflict copy into the store in memory (and moves body copies to the numbers
// they now belong to); saves nothing and trashes nothing. A copy of kotav.ini is folded when
// its reserved lines and settings entries (the password) are the book's: the counter is then
// the larger. Every copy of a store file that could be read and folded is listed in folded,
// whether or not it changed anything. A store file that is gone (as rclone leaves it) is made
// of its copies only with CopyBody, and its part counts as changed so that it is written
// under its name before they go; with Wait its copies wait. The bodies' copies the parting did
// not give a memo are settled as settle_body_copies says; those left are left for the user.
// Copies folded in once more change nothing.
ConflictFold fold_conflict_copies(MemoStore& store, MissingBodies missing);

// Folds every copy of the store file (its name in small letters) that can be read into the
// store, as fold_conflict_copies does; answers the BookPart bits that changed. For a save that
// finds the file gone: it is never written again from what the run holds alone.
unsigned fold_copies_of(MemoStore& store, const char* file);

// The memos a conflict copy lacked while their bodies were still here (see
// note_gone_there), once the folder has stood still: those still as they were whose body the
// engine has removed since were deleted on the other machine, and go; the rest stay for good.
// Answers the BookPart bit of what changed.
unsigned drop_deleted_there(MemoStore& store);

// One message naming each copy left with its full path and what to do with it.
QByteArray left_copies_message(const std::vector<std::pair<QString, QString>>& left);

} // namespace store
