#pragma once

#include "ui/platform.h"
#include "ui/window.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace ui::qt {

// Tells of changes to a few folders and files, once for a burst: a sync engine writes
// several files one after another. A file replaced by a rename loses its watch, so the
// files are watched again after each change; the folders catch a file that comes back.
// Where the file system sends no events (a network share), the folders and files are looked
// at every few seconds while a window of the program is active.
class FolderWatch final : public QObject {
public:
    FolderWatch(const std::vector<QString>& folders, const std::vector<QString>& files,
                FolderEvents events, Handler onChange);

private:
    void rearm();
    void noticed();
    void activated();
    void poll();
    // What stat tells of each path, to compare with the next look.
    QByteArray stamps() const;

    QFileSystemWatcher m_watcher;
    QStringList m_folders;
    QStringList m_files;
    QTimer m_settle;
    bool m_polled;
    QTimer m_poll;
    QTimer m_after_activation;
    QByteArray m_stamps;
    Handler m_changed;
};

} // namespace ui::qt
