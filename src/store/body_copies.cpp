/*
 * Gathers the conflict copies of memo bodies by memo number, reading each copy once, then settles
 * each number against its body file. Where a held memo's body is gone, the newest readable copy is
 * renamed to its name; the copies still on disk are then sorted by their bytes into folded and
 * left. Folded paths are only listed here, not deleted.
 */
#include "store/body_copies.h"

#include "store/conflict_names.h"
#include "store/folder_sync.h"
#include "store/new_files.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "store/whole_file.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace store {

namespace {

bool memo_holds(const MemoStore& store, int memo_no) {
    // Row 0 is a placeholder, so the memos run from 1 to memo_count() inclusive.
    for (int i = 1; i <= store.memo_count(); ++i)
        if (store.memos[i].memo_no == memo_no)
            return true;
    return false;
}

struct ReadCopy {
    ConflictCopy copy;
    WholeFile read;
};

// The newest of the copies that could be read, or none.
const ReadCopy* newest(const std::vector<ReadCopy>& copies) {
    // Points into copies, so it holds only while that vector is unchanged. Of two copies with
    // equal times the earlier one stays.
    const ReadCopy* found = nullptr;
    for (const ReadCopy& copy : copies)
        if (copy.read.status == WholeFile::Status::Ok &&
            (!found ||
             QFileInfo(copy.copy.path).lastModified() > QFileInfo(found->copy.path).lastModified()))
            found = &copy;
    return found;
}

} // namespace

BodyCopies settle_body_copies(const MemoStore& store, MissingBodies missing) {
    BodyCopies settled;
    std::map<int, std::vector<ReadCopy>> by_number;
    for (ConflictCopy& copy : find_conflict_copies(store))
        if (const int memo_no = body_memo_no(copy.of); memo_no > 0) {
            WholeFile read = read_settled_copy(store, copy.path, copy.of);
            // Gone since the folder was listed: the sync engine took it back.
            if (read.status != WholeFile::Status::Missing)
                by_number[memo_no].push_back({std::move(copy), std::move(read)});
        }
    bool renamed = false;
    for (const auto& [memo_no, copies] : by_number) {
        const QString body = body_path(store, memo_no);
        WholeFile held = read_settled_copy(store, body, {});
        if (held.status == WholeFile::Status::Missing && memo_holds(store, memo_no)) {
            // With Wait, this number's copies go into neither list; the other numbers are still
            // settled.
            if (missing == MissingBodies::Wait) {
                settled.waiting = true;
                continue;
            }
            if (const ReadCopy* taking = newest(copies)) {
                const WriteResult moved = rename_to_new_name(taking->copy.path, body);
                if (moved.ok) {
                    renamed = true;
                    // The bytes read before the rename now stand for the body: of copies "x"
                    // (newest), "x" and "y", the first is renamed, the second folded and the third
                    // left.
                    held = taking->read;
                } else {
                    // The body still counts as missing, so every copy of this number ends up in
                    // left.
                    settled.failures.push_back(moved);
                }
            }
        }
        for (const ReadCopy& copy : copies) {
            // The one renamed is the body now.
            if (!QFileInfo::exists(copy.copy.path))
                continue;
            // Both reads must be Ok, as a failed read has no contents to compare; an unreadable
            // copy is therefore left.
            const bool same = held.status == WholeFile::Status::Ok &&
                              copy.read.status == WholeFile::Status::Ok &&
                              copy.read.bytes == held.bytes;
            // The memo was deleted here, and the other side left the body as this run wrote it.
            const bool deleted_here = !memo_holds(store, memo_no) &&
                                      copy.read.status == WholeFile::Status::Ok &&
                                      wrote_under(store, memo_no, copy.read.bytes);
            if (same || deleted_here)
                settled.folded.push_back(copy.copy.path);
            else
                settled.left.push_back(copy.copy);
        }
    }
    // A rename is no use if a power cut takes it back.
    if (renamed)
        if (const WriteResult synced = sync_folder(store_path(store, MEMO_DIR)); !synced.ok)
            settled.failures.push_back(synced);
    return settled;
}

} // namespace store
