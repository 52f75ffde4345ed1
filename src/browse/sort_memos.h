#pragma once

#include "ui/context.h"

namespace browse {

enum class SortKey {
    Kousin, // newest update first
    Bunrui,
    Hiduke,
};

// Reorders the memo table by key, stable, then refills the list with show_all_memos.
void sort_memos(ui::Context& ctx, SortKey key);

} // namespace browse
