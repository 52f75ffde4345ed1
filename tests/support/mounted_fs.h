#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace fake {

// A file system of its own for one test, as a USB stick would be: mounted where the test
// may mount (as root), unmounted when the test ends. Tests skip where ok() is false.
class MountedFs final {
public:
    enum class Kind {
        Tmpfs, // a 2 MiB tmpfs
        Ext4,  // a 4 MiB ext4 image on a loop device, a disk such as the desktop trashes on
        ExFat, // a 4 MiB exFAT image through its FUSE driver: names blind to case, no modes
    };
    explicit MountedFs(Kind kind);
    ~MountedFs();
    MountedFs(const MountedFs&) = delete;
    MountedFs& operator=(const MountedFs&) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_top.path(); }
    QString filePath(const QString& name) const;
    // Mounts a small read-only tmpfs over the folder, so that not even root can write there.
    bool mountReadOnlyOver(const QString& folder);
    // Remounts the file system, say with "ro" as when a stick turns read-only.
    bool remount(const QString& options);

private:
    bool mount(const QStringList& arguments, const QString& target);

    QTemporaryDir m_top;
    QTemporaryDir m_image;
    QStringList m_mounted; // innermost last
    QString m_loop;        // the loop device the FUSE driver reads, detached at the end
    bool m_ok = false;
};

} // namespace fake
