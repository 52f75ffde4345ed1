#include "ui/qt/folder_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <sys/stat.h>

namespace ui::qt {

namespace {

// Long enough for an engine to finish the files of one pass, short enough to feel at once.
constexpr int SETTLE_MS = 300;
// A share's cache hands out what the other machine wrote within its own time (about 20 s
// for sshfs); a stat of a few paths every few seconds costs next to nothing.
constexpr int POLL_MS = 3000;
// The read right after an activation may still come from the cache.
constexpr int AFTER_ACTIVATION_MS = 3000;

void append_stamp(QByteArray& out, const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        out += "-;";
        return;
    }
    out += QByteArray::number(qulonglong(info.st_ino)) + ',' +
           QByteArray::number(qlonglong(info.st_size)) + ',' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec)) + ',' +
           QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_ctim.tv_nsec)) + ';';
}

} // namespace

FolderWatch::FolderWatch(const std::vector<QString>& folders, const std::vector<QString>& files,
                         FolderEvents events, Handler onChange)
    : m_folders(folders.begin(), folders.end()), m_files(files.begin(), files.end()),
      m_polled(events == FolderEvents::NotSent), m_changed(std::move(onChange)) {
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_changed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { noticed(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { noticed(); });
    // A dialog closing hands the focus back to the main window, and coming back from
    // another program gives it to one of ours.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            activated();
        else
            m_poll.stop();
    });
    m_poll.setInterval(POLL_MS);
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    m_after_activation.setSingleShot(true);
    m_after_activation.setInterval(AFTER_ACTIVATION_MS);
    connect(&m_after_activation, &QTimer::timeout, this, [this] { m_settle.start(0); });
    rearm();
    if (m_polled) {
        m_stamps = stamps();
        if (qGuiApp->focusWindow())
            m_poll.start();
    }
}

void FolderWatch::rearm() {
    QStringList missing;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString& path : m_folders + m_files)
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing.push_back(path);
    if (!missing.isEmpty())
        m_watcher.addPaths(missing);
}

void FolderWatch::noticed() {
    rearm();
    // Each change puts the look off again, also after a focus change asked for it at once.
    m_settle.start(SETTLE_MS);
}

void FolderWatch::activated() {
    m_settle.start(0);
    if (!m_polled)
        return;
    m_after_activation.start();
    if (!m_poll.isActive())
        m_poll.start();
}

void FolderWatch::poll() {
    QByteArray now = stamps();
    if (now == m_stamps)
        return;
    m_stamps = std::move(now);
    noticed();
}

QByteArray FolderWatch::stamps() const {
    QByteArray out;
    for (const QString& path : m_folders + m_files)
        append_stamp(out, path);
    return out;
}

} // namespace ui::qt
