#pragma once

#include <QObject>

class QSocketNotifier;

namespace ui::qt {

class QtPlatform;

// Ends the program as an exit would, without asking, when SIGTERM, SIGHUP or SIGINT
// arrives (a logout, a closed terminal, Ctrl+C), and saves when the session manager
// asks. A signal handler may do next to nothing safely, so it only writes the signal's
// number to a pipe that the event loop watches. One per program, while it lives.
class EndSignals final : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QtPlatform& platform);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void signalArrived();

    QtPlatform& m_platform;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace ui::qt
