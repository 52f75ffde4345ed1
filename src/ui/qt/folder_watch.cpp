#include "ui/qt/folder_watch.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

namespace ui::qt {

namespace {

// Long enough for an engine to finish the files of one pass, short enough to feel at once.
constexpr int SETTLE_MS = 300;

} // namespace

FolderWatch::FolderWatch(const std::vector<QString>& folders, const std::vector<QString>& files,
                         Handler onChange)
    : m_folders(folders.begin(), folders.end()), m_files(files.begin(), files.end()),
      m_changed(std::move(onChange)) {
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_changed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { noticed(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { noticed(); });
    // A dialog closing hands the focus back to the main window, and coming back from
    // another program gives it to one of ours.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            m_settle.start(0);
    });
    rearm();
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

} // namespace ui::qt
