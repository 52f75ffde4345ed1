#pragma once

#include "browse/body_search.h"
#include "browse/list_filters.h"
#include "browse/memo_viewer.h"
#include "browse/sort_menu.h"
#include "ui/context.h"

namespace browse {

// Browsing in the main window: the filters over the memo list, the viewer under it and the
// sort orders of the "編集" menu.
class MemoBrowser final {
public:
    explicit MemoBrowser(ui::Context& ctx)
        : m_filters(ctx, m_search), m_viewer(ctx, m_search), m_sorting(ctx) {}

private:
    BodySearch m_search;
    ListFilters m_filters;
    MemoViewer m_viewer;
    SortMenu m_sorting;
};

} // namespace browse
