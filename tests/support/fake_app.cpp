/*
 * Starts the main form on the in-memory platform and store, which tests then reach through main()
 * and ctx(); both dereference form, so start must come first.
 */
#include "fake_app.h"

#include <gtest/gtest.h>

namespace fake {

FakeApp::FakeApp() = default;

bool FakeApp::start(const StoreDir& dir) {
    return start(dir.path());
}

bool FakeApp::start(const QString& programDir) {
    form = std::make_unique<app::MainForm>(platform, store, programDir);
    return form->start();
}

FakeWindow& FakeApp::main() {
    return static_cast<FakeWindow&>(form->window());
}

ui::Context FakeApp::ctx() {
    return {platform, store, form->window()};
}

} // namespace fake
