#pragma once

#include "store/memo_store.h"
#include "store/write_result.h"

#include <QByteArray>

// The contents a store file gets when it does not exist yet.
namespace store {

// Settings in memory as a new settings file holds them; entry 0 is "spare0".
void set_first_run_settings(MemoStore& store);
// Takes the next free memo number and writes the welcome memo's body file and index.
WriteResult create_first_run_index(MemoStore& store, const QByteArray& today);
WriteResult create_first_run_bunrui(MemoStore& store);
WriteResult create_first_run_kensaku(MemoStore& store);

} // namespace store
