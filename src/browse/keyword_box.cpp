/*
 * Rebuilds Combo2 in history order, so an index picked in the box is also the index into
 * keyword_history.
 */
#include "browse/keyword_box.h"

namespace browse {

void refill_keyword_box(ui::Window& main, const store::MemoStore& store) {
    while (main.itemCount("Combo2") > 0)
        main.removeItem("Combo2", 0);
    for (const QByteArray& entry : store.keyword_history)
        main.addItem("Combo2", entry);
}

} // namespace browse
