/*
 * Decides which memos the list shows. Each public function comes down to a yes-or-no test handed
 * to one shared fill, which walks the memo table in order and rebuilds the store's rows and the
 * grid's text together. The filters read the window's boxes at the time of the call.
 */
#include "browse/memo_list.h"

#include "text/sjis.h"

#include <vector>

namespace browse {

namespace {

// Built in one piece: the list is filled twice as the program starts, a thousand rows each.
QByteArray row_text(const store::MemoRecord& memo) {
    QByteArray row;
    row.reserve(memo.bunrui.size() + memo.hiduke.size() + memo.title.size() + 2);
    row.append(memo.bunrui).append('\t').append(memo.hiduke).append('\t').append(memo.title);
    return row;
}

template <typename Passes> void fill(ui::Context& ctx, Passes passes) {
    store::MemoStore& store = ctx.store;
    store.clear_rows();
    std::vector<QByteArray> rows;
    rows.reserve(store.memo_count());
    // Memo numbers start at 1, so entry 0 of the table is passed over.
    for (int i = 1; i <= store.memo_count(); ++i) {
        if (!passes(store.memos[i]))
            continue;
        // Both lists grow in the same pass, so a grid row still leads to its memo: if only memos 2
        // and 5 pass, the first two rows stand for them.
        store.append_row(i);
        rows.push_back(row_text(store.memos[i]));
    }
    ctx.main.setGridRows("Grid1", rows);
}

} // namespace

void show_all_memos(ui::Context& ctx) {
    fill(ctx, [](const store::MemoRecord&) { return true; });
    ctx.main.setText("Text1", {});
    // The list is no search's any more.
    ctx.main.setText("Label3", {});
}

void filter_list(ui::Context& ctx, Filter filter) {
    const QByteArray category = ctx.main.text("Combo1");
    const QByteArray keyword =
        filter == Filter::CategoryAndKeyword ? ctx.main.text("Combo2") : QByteArray();
    const bool every_category = category == store::all_categories();
    fill(ctx, [&](const store::MemoRecord& memo) {
        return (every_category || memo.bunrui == category) &&
               text::containsWholeChars(memo.title, keyword);
    });
}

void filter_list_by(ui::Context& ctx, const std::function<bool(const store::MemoRecord&)>& test) {
    const QByteArray category = ctx.main.text("Combo1");
    const bool every_category = category == store::all_categories();
    fill(ctx, [&](const store::MemoRecord& memo) {
        return (every_category || memo.bunrui == category) && test(memo);
    });
}

} // namespace browse
