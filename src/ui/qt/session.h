#pragma once

#include "ui/qt/desktop.h"

#include <QString>

#include <memory>
#include <utility>

namespace ui::qt {

// What every window of one platform shares: the desktop, whether the program has ended,
// and the one way to tell the user something.
class Session final : public std::enable_shared_from_this<Session> {
public:
    explicit Session(Desktop desktop) : m_desktop(std::move(desktop)) {}

    const Desktop& desktop() const { return m_desktop; }
    bool ended() const { return m_ended; }
    void end() { m_ended = true; }
    // Whether a handler of the program's is running, perhaps inside a dialog's event loop.
    bool handling() const { return m_handlers > 0; }
    // Runs one handler.
    template <typename Call> auto handle(Call&& call) {
        ++m_handlers;
        struct Done {
            int& handlers;
            ~Done() { --handlers; }
        } done{m_handlers};
        return call();
    }

    // A modal message box over the active window; nothing once the program has ended.
    void tell(const QString& text, int style, const QString& title) const;
    // A modal question over the active window, true for Yes; No once the program has ended.
    bool ask(const QString& text, const QString& title) const;
    // The same with the stop icon and the program's title, once the current event is over:
    // a box must not open inside the handling of the edit it reports.
    void complainLater(const QString& text) const;

private:
    Desktop m_desktop;
    bool m_ended = false;
    int m_handlers = 0;
};

} // namespace ui::qt
