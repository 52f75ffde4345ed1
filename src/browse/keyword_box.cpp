/*
 * Copies the whole keyword history, in its stored order, into Combo2.
 */
#include "browse/keyword_box.h"

namespace browse {

void refill_keyword_box(ui::Window& main, const store::MemoStore& store) {
    main.setItems("Combo2", {store.keyword_history.begin(), store.keyword_history.end()});
}

} // namespace browse
