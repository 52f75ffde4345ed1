/*
 * Stamps the memo as edited, re-sorts the list by update time and then hands the body file to the
 * desktop, so the stamp stays even when no application is found.
 */
#include "edit/external_edit.h"

#include "browse/sort_memos.h"
#include "store/limits.h"
#include "store/store_files.h"
#include "store/timestamps.h"
#include "text/sjis.h"

#include <QDir>

namespace edit {

void open_in_editor(ui::Context& ctx, int memo_no) {
    const QDateTime now = ctx.platform.now();
    // Memos start at index 1. The loop does not stop at a match, so records sharing the number are
    // all stamped.
    for (int i = 1; i <= ctx.store.memo_count(); ++i) {
        store::MemoRecord& memo = ctx.store.memos[i];
        if (memo.memo_no != memo_no)
            continue;
        memo.hiduke = store::today_text(now);
        memo.kousin = store::kousin_text(now);
    }
    browse::sort_memos(ctx, browse::SortKey::Kousin);
    const QString path = store::body_path(ctx.store, memo_no);
    if (ctx.platform.openWithAssociatedApp(path))
        return;
    ctx.platform.messageBox(
        text::sj(u8"ファイル「") + text::encodeLossy(QDir::toNativeSeparators(path)) +
            text::sj(u8"」を開けるアプリケーションが見つかりませんでした。\r\n"
                     u8"テキストエディターを起動して、このファイルを開いてください。"),
        ui::MB_OK, store::app_title());
}

} // namespace edit
