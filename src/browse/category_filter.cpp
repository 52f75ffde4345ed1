/*
 * Copies the store's category list, from index 1 on, into Combo1.
 */
#include "browse/category_filter.h"

namespace browse {

void refill_category_filter(ui::Window& main, const store::MemoStore& store) {
    main.setItems("Combo1", {store.bunrui_list.begin() + 1, store.bunrui_list.end()});
}

} // namespace browse
