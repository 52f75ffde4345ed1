/*
 * Empties Combo1 from the front and refills it from table entry 1 on, so box index 0 is entry 1.
 */
#include "browse/category_filter.h"

namespace browse {

void refill_category_filter(ui::Window& main, const store::MemoStore& store) {
    while (main.itemCount("Combo1") > 0)
        main.removeItem("Combo1", 0);
    for (int i = 1; i <= store.bunrui_count(); ++i)
        main.addItem("Combo1", store.bunrui_list[i]);
}

} // namespace browse
