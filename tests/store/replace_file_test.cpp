/*
 * Checks how replace_file puts new bytes in a file's place: the mode the file ends up with, the
 * sync of its folder, and what is reported and left on disk when a step fails. The sync and the
 * change of mode can be passed in as functions, which lets the tests watch the order of steps and
 * bring about errors a normal disk would not give. The rest runs on real files in a
 * fake::StoreDir.
 */
#include "store/atomic_write.h"
#include "store/folder_sync.h"
#include "store/private_folder.h"
#include "support/printers.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using text::sj;

// The mode in octal, as ls and chmod show it.
QString mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // The mask drops the bits for the file type: 0100600 reads as "600".
    return QString::number(st.st_mode & 07777, 8);
}

// The umask belongs to the whole process, so it is put back at the end of the scope, even when a
// failed ASSERT leaves the test early. A copy would put it back a second time.
class ScopedUmask final {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

TEST(ReplaceFile, NewFilesAreTheOwnersAloneAndReplacedOnesKeepTheirMode) {
    fake::StoreDir dir;
    const QByteArray bytes = sj(u8"秘密の本文\r\n");
    // A umask only takes bits away. With 0000 it takes none, so the 600 must come from
    // replace_file itself.
    for (mode_t mask : {0022, 0002, 0000}) {
        ScopedUmask umask(mask);
        const QString path = dir.filePath(QStringLiteral("new-%1.txt").arg(mask, 0, 8));
        ASSERT_TRUE(store::replace_file(path, bytes).ok);
        EXPECT_EQ(mode_of(path), "600") << "umask " << std::oct << mask;
        EXPECT_EQ(dir.read(QFileInfo(path).fileName()), bytes);
    }
    ScopedUmask umask(0022);
    // Under umask 0022 a file newly made with 0666 would end as 644, so this mode survives only if
    // it is set again on the new file. chmod is not subject to the umask.
    for (mode_t mode : {0644, 0640, 0666}) {
        const QString path = dir.filePath(QStringLiteral("old-%1.txt").arg(mode, 0, 8));
        dir.write(QFileInfo(path).fileName(), "old\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_TRUE(store::replace_file(path, bytes).ok);
        EXPECT_EQ(mode_of(path), QString::number(mode, 8));
        EXPECT_EQ(dir.read(QFileInfo(path).fileName()), bytes);
    }
}

// The folder is synced once the new name is in place, or a power cut can bring back the old.
TEST(ReplaceFile, SyncsTheFolderAfterTheRenameAndReportsAFailedSync) {
    fake::StoreDir dir;
    dir.write("kotav.dat", "old\r\n");
    const QString path = dir.filePath("kotav.dat");
    QStringList synced;
    QByteArray seen;
    // Reads the file at the moment of the sync, so "seen" tells whether the new bytes already
    // stood under the final name.
    const auto recorder = [&](const QString& folder) {
        synced.push_back(folder);
        QFile file(QDir(folder).filePath("kotav.dat"));
        seen = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return store::WriteResult::success();
    };
    ASSERT_TRUE(store::replace_file(path, "new\r\n", recorder).ok);
    EXPECT_EQ(synced, QStringList{dir.path()});
    EXPECT_EQ(seen, "new\r\n") << "synced before the new file was in place";

    const auto failing = [](const QString& folder) {
        return store::WriteResult::failure(folder, QStringLiteral("Input/output error"));
    };
    // The failure names the folder, not the file, as that is what could not be synced.
    const store::WriteResult result = store::replace_file(path, "newer\r\n", failing);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, dir.path());
    EXPECT_EQ(result.reason, QStringLiteral("Input/output error"));

    EXPECT_TRUE(store::sync_folder(dir.path()).ok);
    const store::WriteResult gone = store::sync_folder(dir.filePath("gone"));
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.file, dir.filePath("gone"));
    EXPECT_FALSE(gone.reason.isEmpty());
}

// FAT and exFAT keep no modes: their drivers refuse the change, and the file is saved as
// any file there is. Any other failure stops the save with the file as it was.
TEST(ReplaceFile, AModeTheFileSystemCannotKeepDoesNotStopTheSave) {
    const QByteArray bytes = sj(u8"秘密の本文\r\n");
    // The first three errors mean the mode can't be kept and are passed over; EIO stands for the
    // real failures.
    for (int error : {ENOSYS, EPERM, EOPNOTSUPP, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        fake::StoreDir dir;
        // The error is handed over as the return value, not through errno.
        const auto refuse = [error](int, mode_t) { return error; };
        const bool not_kept = error != EIO;

        const store::WriteResult saved =
            store::replace_file(dir.filePath("kotav.dat"), bytes, store::sync_folder, refuse);
        EXPECT_EQ(saved.ok, not_kept) << saved.reason.toStdString();
        EXPECT_EQ(dir.exists("kotav.dat"), not_kept);
        if (not_kept)
            EXPECT_EQ(dir.read("kotav.dat"), bytes);
        else
            EXPECT_EQ(saved.reason, QString::fromLocal8Bit(std::strerror(error)));
        // Hidden files are counted too, as a temporary file may have a name starting with a dot.
        // After EIO the folder must be empty, since kotav.dat did not exist before.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), not_kept ? 1 : 0)
            << "a temporary file was left behind";

        // With EIO the result is false although the folder has been made, so false does not mean
        // that it is missing.
        EXPECT_EQ(store::make_private_folder(dir.filePath("memo"), refuse), not_kept);
        EXPECT_TRUE(QFileInfo(dir.filePath("memo")).isDir());
    }
}

// Root writes anywhere; the other two causes are shown by the exit on a mounted stick.
TEST(ReplaceFile, AFolderTheUserMayNotWriteToIsNamedAsTheCause) {
    // Mode bits don't hold root back, so the save would succeed and the test would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    fake::StoreDir dir;
    dir.write("kotav.dat", "old\r\n");
    // Without write permission on the folder no file can be created in it or renamed there,
    // whatever the mode of kotav.dat itself.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const store::WriteResult result = store::replace_file(dir.filePath("kotav.dat"), "new\r\n");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.cause, store::WriteResult::Cause::NoPermission) << result.reason.toStdString();
    EXPECT_EQ(dir.read("kotav.dat"), "old\r\n");
}

} // namespace
