#include "store/atomic_write.h"

#include <QFileInfo>
#include <QSaveFile>

namespace store {

WriteResult replace_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can rename an empty file over the old one when the
    // disk fills while the data still sits in its buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteResult::failure(path, file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            QString reason = file.errorString();
            file.cancelWriting();
            return WriteResult::failure(path, reason);
        }
        written += n;
    }
    if (!file.commit())
        return WriteResult::failure(path, file.errorString());
    if (QFileInfo(path).size() != bytes.size())
        return WriteResult::failure(path, QStringLiteral("the file was not written in full"));
    return WriteResult::success();
}

} // namespace store
