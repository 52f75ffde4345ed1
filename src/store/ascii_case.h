#pragma once

#include <QString>

namespace store {

// The name with its ASCII capitals made small, and nothing else: Unicode folding would take
// the Kelvin sign for a "K". Names copied from a FAT disk differ from ours only so.
QString fold_ascii_case(const QString& name);

} // namespace store
