#pragma once

#include "app/main_form.h"
#include "fake_platform.h"
#include "store/memo_store.h"
#include "store_dir.h"
#include "ui/context.h"

#include <memory>

namespace fake {

// The whole program on the in-memory window layer, started on a folder of its own.
class FakeApp final {
public:
    FakeApp();
    // Starts on dir (the program folder); false when start-up ended the program.
    bool start(const StoreDir& dir);
    bool start(const QString& programDir);
    FakeWindow& main();
    ui::Context ctx();

    FakePlatform platform;
    store::MemoStore store;
    std::unique_ptr<app::MainForm> form;
};

} // namespace fake
