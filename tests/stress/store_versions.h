#pragma once

#include "store/memo_store.h"
#include "store/window_placement.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace stress {

// Everything a folder's store files hold, in memory: a full-sized index, category list,
// keyword history, settings and a few long bodies.
struct StoreVersion {
    store::MemoStore store;
    store::WindowPlacement placement;
    std::map<int, QByteArray> bodies;
};

// Two distinct complete versions, variant 0 and 1, of the same folder: every file
// differs between them in content and in size.
StoreVersion make_version(const QString& base_dir, int variant);

// The absolute path of every file the version writes, with the bytes it writes there.
std::map<QString, QByteArray> expected_files(const StoreVersion& version);

// Writes every store file of the version, each through its own store operation; the
// first failure ends it.
store::WriteResult write_all(const StoreVersion& version);

} // namespace stress
