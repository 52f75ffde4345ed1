#pragma once

#include <functional>
#include <utility>

namespace ui::qt {

// What a window's frame reports to the window it belongs to.
struct FrameHooks {
    // The user asked to close it, through the frame or with Escape.
    std::function<void()> closeRequested;
    std::function<void()> resized;
    // Shown, or moved: the desktop may have put its frame around the window meanwhile.
    std::function<void()> frameMayHaveChanged;
};

// A close asked for by the program while a close request is being handled is carried out
// when that request has been dealt with: Qt does not let a close start inside another.
class CloseGate final {
public:
    bool handling() const { return m_handling; }
    void setHandling(bool handling) { m_handling = handling; }
    void allow() { m_allowed = true; }
    // Whether a close was allowed since the last call.
    bool takeAllowed() { return std::exchange(m_allowed, false); }

private:
    bool m_handling = false;
    bool m_allowed = false;
};

} // namespace ui::qt
