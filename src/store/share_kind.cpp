#include "store/share_kind.h"

#include <QFile>

#include <sys/vfs.h>

namespace store {

namespace {

// From linux/magic.h and the file systems' own headers, not all of which Debian installs.
constexpr unsigned long SHARE_MAGICS[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFE534D42, // SMB2
    0xFF534D42, // CIFS
    0x65735546, // FUSE: sshfs, rclone mount, gvfs and the like
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x564C,     // NCP
    0x0BD00BD0, // Lustre
    0x13661366, // OrangeFS
};

} // namespace

bool on_share(const QString& folder) {
    struct statfs info {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
    for (const unsigned long magic : SHARE_MAGICS)
        if (type == magic)
            return true;
    return false;
}

} // namespace store
