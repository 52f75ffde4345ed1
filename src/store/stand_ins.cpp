/*
 * Fills in store files absent at start-up from their conflict copies, in memory only. Entries that
 * already have a value, even an empty one, are left alone; the others are set through pointers
 * into files, so the caller finds a copy's bytes where the file's own would have been.
 */
#include "store/stand_ins.h"

#include "store/ascii_case.h"
#include "store/conflict_copies.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "store/whole_file.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace store {

void read_stand_ins(const MemoStore& store, StartFiles& files) {
    const std::pair<const char*, std::optional<QByteArray>*> missing[] = {
        {INI_FILE, &files.ini},
        {INDEX_FILE, &files.index},
        {BUNRUI_FILE, &files.bunrui},
        {KENSAKU_FILE, &files.kensaku},
    };
    // The folders are listed only where a file is missing: most starts find all four.
    if (std::all_of(std::begin(missing), std::end(missing),
                    [](const auto& file) { return file.second->has_value(); }))
        return;
    const std::vector<ConflictCopy> copies = find_conflict_copies(store);
    for (const auto& [file, bytes] : missing) {
        if (*bytes)
            continue;
        for (const ConflictCopy& copy : copies) {
            if (fold_ascii_case(copy.of) != QLatin1String(file))
                continue;
            // A copy that cannot be read is passed over for the next one; if none can be read, the
            // entry stays without a value.
            if (WholeFile read = read_settled_copy(store, copy.path, copy.of);
                read.status == WholeFile::Status::Ok) {
                *bytes = std::move(read.bytes);
                break;
            }
        }
    }
}

} // namespace store
