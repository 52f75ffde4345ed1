#include "store/atomic_write.h"

#include "store/write_cause.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

#include <sys/stat.h>

namespace store {

WriteResult replace_file(const QString& path, const QByteArray& bytes, const FolderSync& sync,
                         const ChangeMode& change) {
    const bool created = !QFileInfo::exists(path);
    const auto failed = [&](const QString& reason) {
        return WriteResult::failure(path, reason, cause_of_write_failure(path, bytes.size()));
    };
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can rename an empty file over the old one when the
    // disk fills while the data still sits in its buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    // A new file would get the umask's mode, readable by every account; memo bodies are plain
    // text. QSaveFile itself gives a replaced file the mode of the one it replaces.
    if (const int error =
            created ? set_mode_where_kept(file.handle(), S_IRUSR | S_IWUSR, change) : 0;
        error != 0) {
        file.cancelWriting();
        return failed(QString::fromLocal8Bit(std::strerror(error)));
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failed(reason);
        }
        written += n;
    }
    // QSaveFile syncs the file's data before the rename, but not the folder holding the name.
    if (!file.commit())
        return failed(file.errorString());
    if (WriteResult synced = sync(QFileInfo(path).absolutePath()); !synced.ok)
        return synced;
    if (QFileInfo(path).size() != bytes.size())
        return failed(QStringLiteral("the file was not written in full"));
    return WriteResult::success();
}

} // namespace store
