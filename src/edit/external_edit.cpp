#include "edit/external_edit.h"

#include "browse/sort_memos.h"
#include "store/store_files.h"
#include "store/timestamps.h"

namespace edit {

void open_in_editor(ui::Context& ctx, int memo_no) {
    const QDateTime now = ctx.platform.now();
    for (int i = 1; i <= ctx.store.memo_count(); ++i) {
        store::MemoRecord& memo = ctx.store.memos[i];
        if (memo.memo_no != memo_no)
            continue;
        memo.hiduke = store::today_text(now);
        memo.kousin = store::kousin_text(now);
    }
    browse::sort_memos(ctx, browse::SortKey::Kousin);
    ctx.platform.openWithAssociatedApp(store::body_path(ctx.store, memo_no));
}

} // namespace edit
