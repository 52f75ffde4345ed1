#pragma once

#include "ui/context.h"

namespace app {

// The handlers of every subsystem, each wired to the main window's controls by its own
// constructor and kept for the whole run.
struct Subsystems {
    explicit Subsystems(ui::Context& context) : ctx(context) {}
    ui::Context& ctx;
};

} // namespace app
