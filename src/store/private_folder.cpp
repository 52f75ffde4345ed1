#include "store/private_folder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

bool make_private_folder(const QString& path, const ChangeMode& change) {
    const QByteArray native = QFile::encodeName(path);
    // mkdir never grants more than 0700; the change gives back owner bits a umask took away.
    if (::mkdir(native.constData(), S_IRWXU) != 0)
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const int error = set_mode_where_kept(fd, S_IRWXU, change);
    ::close(fd);
    return error == 0;
}

} // namespace store
