#include "store/discard_file.h"

#include "store/trash.h"
#include "store/write_cause.h"

#include <QFile>
#include <QFileInfo>

namespace store {

WriteResult discard_file(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return WriteResult::success();
    // Only a plain file goes to the trash: a folder of that name is no file of ours.
    if ((QFileInfo(file).isFile() && move_to_trash(file.fileName())) || file.remove())
        return WriteResult::success();
    return WriteResult::failure(file.fileName(), file.errorString(),
                                cause_of_write_failure(file.fileName(), 0));
}

} // namespace store
