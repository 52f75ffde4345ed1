#pragma once

#include "store/book_parts.h"
#include "store/memo_store.h"
#include "store/start_files.h"
#include "store/write_result.h"

#include <vector>

// Another program (a sync engine, the same book open on a second machine) may replace a
// store file while this run holds it. What it changed is merged into the store against the
// version this run last read or wrote, so neither side's change is lost.
namespace store {

struct TakeIn {
    // BookPart bits of the store that changed.
    unsigned changed = NO_PART;
    // Files that exist but could not be read just now; the store keeps its own version.
    std::vector<UnreadableFile> unreadable;
    // Files known to this run that are gone just now, as during some engines' replace.
    std::vector<QString> missing;
    // BookPart bits of files that the engine filled with the other machine's version, this
    // run's set aside as a conflict copy: merged against what both had before, the store
    // differs from them and they are to be saved.
    unsigned folded = NO_PART;
    // Memos that held one number after the merge were given numbers of their own, their
    // bodies moved to match: the index is to be saved before anything else happens.
    bool parted = false;
    // Memos that hold one number wait for the bodies still on their way.
    bool waiting = false;
    // Body files that could not be given to a memo that had to take a number of its own.
    std::vector<WriteResult> failures;
    // Memos that may have each other's bodies (see Parting).
    std::vector<QString> unsure;
};

// Reads the store files named by parts (BookPart bits) and merges what changed since they
// were last read or written; their new versions become the known ones. A file that cannot
// be read, or is missing, is never taken for empty: the store keeps what it holds.
TakeIn take_in_changes(MemoStore& store, unsigned parts);

// Sets the known versions from the files as start-up read them.
void know_start_files(MemoStore& store, const StartFiles& files);

} // namespace store
