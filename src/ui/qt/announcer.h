#pragma once

#include <QString>
#include <QWidget>

namespace ui::qt {

// Has a screen reader say a text without the focus moving. A change of a label's text or of
// an accessible name is not spoken; a notification that appears is, with its name.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void say(const QString& text);
    const QString& said() const { return m_said; }

private:
    QString m_said;
};

} // namespace ui::qt
