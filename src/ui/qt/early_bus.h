#pragma once

#include <thread>

namespace ui::qt {

// Reaches the desktop's session bus on a thread of its own while the program builds its
// window. Qt reaches it before the first window in any case (the screen reader's bridge, the
// global menu bar) and would wait there for the connection; begun first, that wait overlaps
// the loading of the fonts instead. The bus is Qt's own connection, shared by all.
class EarlyBus {
public:
    EarlyBus();
    // Waits for the connection, made or refused, so that it never outlives the application.
    ~EarlyBus();

    EarlyBus(const EarlyBus&) = delete;
    EarlyBus& operator=(const EarlyBus&) = delete;

private:
    std::thread m_reach;
};

} // namespace ui::qt
