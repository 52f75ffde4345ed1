/*
 * Builds a small file system for a test by running the system's mount tools as child processes,
 * and takes it down afterwards. The constructor returns with m_ok still false at the first step
 * that fails. Each successful mount is noted in m_mounted, which is what the destructor works
 * from.
 */
#include "support/mounted_fs.h"

#include <QDir>
#include <QProcess>

namespace fake {

namespace {

bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool
    // counts as a failed run.
    const bool ran = process.waitForFinished(30000) &&
                     process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return ran;
}

} // namespace

MountedFs::MountedFs(Kind kind) {
    if (!m_top.isValid() || !m_image.isValid())
        return;
    if (kind == Kind::Tmpfs) {
        m_ok = mount({"-t", "tmpfs", "-o", "size=2m", "tmpfs"}, path());
        return;
    }
    const QString image = QDir(m_image.path()).filePath("stick.img");
    if (!run("truncate", {"-s", "4M", image}))
        return;
    if (kind == Kind::Ext4) {
        m_ok = run("mkfs.ext4", {"-q", "-F", image}) && mount({"-o", "loop", image}, path());
        return;
    }
    QByteArray loop;
    if (!run("mkfs.exfat", {image}) || !run("losetup", {"-f", "--show", image}, &loop))
        return;
    // Kept before the mount is tried, so the destructor detaches the device even if the driver
    // fails.
    m_loop = QString::fromLocal8Bit(loop);
    // The driver takes only a block device.
    if (run("mount.exfat-fuse", {m_loop, path()})) {
        m_mounted << path();
        m_ok = true;
    }
}

MountedFs::~MountedFs() {
    // Last in, first out: a tmpfs laid over a folder inside the file system would keep the outer
    // mount busy.
    while (!m_mounted.isEmpty())
        run("umount", {m_mounted.takeLast()});
    if (!m_loop.isEmpty())
        run("losetup", {"-d", m_loop});
}

QString MountedFs::filePath(const QString& name) const {
    return QDir(path()).filePath(name);
}

bool MountedFs::mountReadOnlyOver(const QString& folder) {
    return mount({"-t", "tmpfs", "-o", "ro,size=64k", "tmpfs"}, folder);
}

// Adds nothing to m_mounted, as the mount point still needs just one umount.
bool MountedFs::remount(const QString& options) {
    return run("mount", {"-o", "remount," + options, path()});
}

bool MountedFs::mount(const QStringList& arguments, const QString& target) {
    if (!run("mount", arguments + QStringList{target}))
        return false;
    m_mounted << target;
    return true;
}

} // namespace fake
