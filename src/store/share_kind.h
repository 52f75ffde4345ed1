#pragma once

#include <QString>

namespace store {

// Whether the folder lies on a network or FUSE file system. Such a file system tells of no
// change made on another machine, and its cache may hand out a file replaced there cut at
// the size it had before.
bool on_share(const QString& folder);

} // namespace store
