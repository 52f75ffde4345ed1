#pragma once

#include "store/memo_store.h"
#include "store/start_files.h"

namespace store {

// A store file start-up finds missing while conflict copies of it lie beside it (rclone
// renames both sides' versions and leaves none under the name) is read from the first of them
// that can be read, in name order, so the first run's file is never made in the book's place.
// The copies are folded in, and the file is written under its name, once the folder has stood
// still.
void read_stand_ins(const MemoStore& store, StartFiles& files);

} // namespace store
