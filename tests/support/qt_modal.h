#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Driving the real modal dialogs from a widget test.
namespace qt_testing {

// Acts on the modal window of that name as soon as it is up; fails the test when it never
// opens or is left open by act.
void when_modal(const QString& name, std::function<void(QWidget&)> act);

// While it lives, any modal window that opens fails the test and is closed, so a message
// box nobody answers cannot hang the test.
class UnexpectedModalGuard final {
public:
    UnexpectedModalGuard();

private:
    QTimer m_timer;
};

} // namespace qt_testing
