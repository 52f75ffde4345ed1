/*
 * Rebuilds the main window's caption from the store's current memo count.
 */
#include "ui/context.h"

#include "text/sjis.h"

namespace ui {

void show_count(Context& ctx) {
    ctx.main.setCaption(store::app_title() + " (" + QByteArray::number(ctx.store.memo_count()) +
                        text::sj(u8"件)"));
}

} // namespace ui
