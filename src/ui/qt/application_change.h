#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace ui::qt {

// Calls back when a window hears of a change of one kind to the whole application, such as
// the desktop's font (QEvent::ApplicationFontChange), for as long as the window lives. A
// platform theme may make such a change at any time, also once the windows are up.
class ApplicationChange final : public QObject {
public:
    ApplicationChange(QWidget& window, QEvent::Type type, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QEvent::Type m_type;
    std::function<void()> m_changed;
};

} // namespace ui::qt
