#pragma once

#include "store/memo_store.h"
#include "ui/platform.h"

namespace ui {

// What every handler works on: the one store, the window layer and the main window.
struct Context {
    Platform& platform;
    store::MemoStore& store;
    Window& main;
};

// The main window's caption with the memo count: "【綴り丸】Ver.1.6 (12件)".
void show_count(Context& ctx);

} // namespace ui
