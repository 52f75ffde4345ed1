#pragma once

#include "store/conflict_copies.h"
#include "store/memo_store.h"
#include "store/write_result.h"

#include <QString>

#include <vector>

namespace store {

struct BodyCopies {
    // Copies that hold what the body holds: to go to the trash.
    std::vector<QString> folded;
    // Copies only the user can decide on.
    std::vector<ConflictCopy> left;
    // A body is gone while copies of it lie beside it, and the folder may not be still yet.
    bool waiting = false;
    std::vector<WriteResult> failures;
};

// What the bodies' conflict copies left after the parting come to. A copy that holds the
// body's very bytes is folded, and so is one of a memo deleted here that holds a body this run
// wrote under its number (left so on the other side). Where the body itself is gone (rclone renames
// both sides' versions) and a memo holds its number, the newest copy takes the body's name once the
// folder has stood still (CopyBody; with Wait it waits), and the copies holding the same bytes are
// folded. Every other copy is left.
BodyCopies settle_body_copies(const MemoStore& store, MissingBodies missing);

} // namespace store
