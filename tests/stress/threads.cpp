/*
 * Takes the thread count from Linux's /proc/self/status; -1 means it could not be opened or lacks
 * the line.
 */
#include "threads.h"

#include <QFile>

namespace stress {

int thread_count() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

} // namespace stress
