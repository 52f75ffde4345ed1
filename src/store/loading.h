#pragma once

#include "store/memo_store.h"
#include "store/whole_file.h"
#include "store/window_placement.h"

#include <QByteArray>

#include <optional>

// Reading the store files at start-up. Each loader takes the file's bytes and never
// fails: damaged files give up only what no complete line holds.
namespace store {

// The whole file under the name it goes by in base_dir, as read_settled reads it.
WholeFile read_store_file(const MemoStore& store, const char* file,
                          const std::optional<QByteArray>& known = std::nullopt);

// Returns the saved placement when the file holds all five of its lines.
std::optional<WindowPlacement> load_ini(MemoStore& store, const QByteArray& bytes);
// Also raises last_memo_no to the largest memo number read.
void load_index(MemoStore& store, const QByteArray& bytes);
void load_bunrui(MemoStore& store, const QByteArray& bytes);
void load_kensaku(MemoStore& store, const QByteArray& bytes);

} // namespace store
