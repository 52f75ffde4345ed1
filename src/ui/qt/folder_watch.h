#pragma once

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
class FolderWatch final : public QObject {
public:
    FolderWatch(const std::vector<QString>& folders, const std::vector<QString>& files,
                Handler onChange);

private:
    void rearm();
    void noticed();

    QFileSystemWatcher m_watcher;
    QStringList m_folders;
    QStringList m_files;
    QTimer m_settle;
    Handler m_changed;
};

} // namespace ui::qt
