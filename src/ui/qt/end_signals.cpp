#include "ui/qt/end_signals.h"

#include "ui/qt/qt_platform.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ui::qt {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t g_pipeWriteEnd = -1;

void on_end_signal(int signal) {
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // A full pipe already holds a signal the event loop has yet to take.
    (void)!write(g_pipeWriteEnd, &number, 1);
    errno = saved;
}

void set_action(void (*action)(int)) {
    struct sigaction handling {};
    handling.sa_handler = action;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        sigaction(signal, &handling, nullptr);
}

} // namespace

EndSignals::EndSignals(QtPlatform& platform) : m_platform(platform) {
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_platform.printError(QStringLiteral("終了の合図を受け取れません: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::signalArrived);
    g_pipeWriteEnd = m_pipe[1];
    set_action(on_end_signal);

    // The session manager ends the program itself after asking it to save; when Qt quits
    // on its own, the program's own ways out have not run.
    const auto save = [this] { m_platform.endFromOutside(false); };
    connect(
        qApp, &QGuiApplication::commitDataRequest, this, [save](QSessionManager&) { save(); },
        Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, save);
}

EndSignals::~EndSignals() {
    if (m_pipe[0] < 0)
        return;
    set_action(SIG_DFL);
    g_pipeWriteEnd = -1;
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void EndSignals::signalArrived() {
    char numbers[16];
    while (read(m_pipe[0], numbers, sizeof numbers) > 0) {
    }
    // A second signal, if the saving hangs, ends the program the ordinary way.
    set_action(SIG_DFL);
    m_notifier->setEnabled(false);
    m_platform.endFromOutside(true);
}

} // namespace ui::qt
