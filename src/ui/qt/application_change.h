#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

namespace ui::qt {

// Calls back when the application hears of a change of one kind, such as the desktop's
// font (QEvent::ApplicationFontChange), for as long as its parent lives. A platform theme
// may make such a change at any time, also once the windows are up.
class ApplicationChange final : public QObject {
public:
    ApplicationChange(QObject* parent, QEvent::Type type, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type m_type;
    std::function<void()> m_changed;
};

} // namespace ui::qt
