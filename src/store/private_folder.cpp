#include "store/private_folder.h"

#include <QFile>

#include <sys/stat.h>

namespace store {

bool make_private_folder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // mkdir never grants more than 0700; chmod gives back owner bits a umask took away.
    return mkdir(native.constData(), S_IRWXU) == 0 && chmod(native.constData(), S_IRWXU) == 0;
}

} // namespace store
