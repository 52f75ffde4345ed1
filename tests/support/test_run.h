#pragma once

#include <functional>

namespace fake {

// The whole run of a test program, shared by every test main so none can drift: headless
// unless told otherwise, with HOME and XDG_DATA_HOME in a temporary folder of the run, so
// nothing a test removes reaches the tester's own trash. prepare runs once the application
// exists, before the first test.
int run_tests(int argc, char** argv, const std::function<void()>& prepare = {});

} // namespace fake
