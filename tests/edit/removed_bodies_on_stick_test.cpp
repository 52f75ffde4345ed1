/*
 * Deletes the one memo of a folder on a separately mounted file system and checks where its body
 * file went. Each row of a table lays out a different trash at the top of the mount before the
 * memo is written there, and names the trash folder expected to hold the body, or none. The
 * parameterized test then drives the deletion through the fake windows and reads the outcome from
 * disk: body, info file and folder mode. It is skipped where nothing can be mounted.
 */
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "support/mounted_fs.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fake::MountedFs;
using text::sj;

const QString UID = QString::number(::geteuid());

// Permission bits with setuid, setgid and sticky, in octal without a leading zero: 0700 gives
// "700", 01777 gives "1777".
QString mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return QString::number(st.st_mode & 07777, 8);
}

void write_empty(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A failed ASSERT leaves just this helper; the calling test goes on with the failure recorded.
void write_file(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mode is set by chmod because the umask would cut it at creation: under 022 a plain mkdir
// cannot give 0777. Parents made on the way keep their default mode.
void make_folder(const QString& path, mode_t mode) {
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// A trash on the stick as a user or another program may have left it, and where the body
// must then be: in that trash (relative to the stick's top), or deleted.
struct StickTrash {
    const char* name;
    MountedFs::Kind kind;
    std::function<void(MountedFs&)> prepare;
    const char* trash; // empty: the body is deleted
};

const StickTrash CASES[] = {
    {"NoTrashYet", MountedFs::Kind::Ext4, [](MountedFs&) {}, ".Trash-$uid"},
    {"UserTrashIsAPlainFile", MountedFs::Kind::Ext4,
     [](MountedFs& fs) { write_empty(fs.filePath(".Trash-" + UID)); }, ""},
    {"InfoIsAPlainFile", MountedFs::Kind::Ext4,
     [](MountedFs& fs) {
         make_folder(fs.filePath(".Trash-" + UID + "/files"), 0700);
         write_empty(fs.filePath(".Trash-" + UID + "/info"));
     },
     ""},
    {"FilesIsAPlainFile", MountedFs::Kind::Ext4,
     [](MountedFs& fs) {
         make_folder(fs.filePath(".Trash-" + UID + "/info"), 0700);
         write_empty(fs.filePath(".Trash-" + UID + "/files"));
     },
     ""},
    {"InfoIsReadOnly", MountedFs::Kind::Ext4,
     [](MountedFs& fs) {
         // With files writable and info not, a body moved before its info file is written would be
         // left stranded in files.
         make_folder(fs.filePath(".Trash-" + UID + "/files"), 0700);
         make_folder(fs.filePath(".Trash-" + UID + "/info"), 0500);
         // Root writes into a folder whatever its mode; a read-only mount stops it too.
         if (::geteuid() == 0) {
             ASSERT_TRUE(fs.mountReadOnlyOver(fs.filePath(".Trash-" + UID + "/info")));
         }
     },
     ""},
    {"SharedTrashWithoutStickyBit", MountedFs::Kind::Ext4,
     [](MountedFs& fs) { make_folder(fs.filePath(".Trash"), 0777); }, ".Trash-$uid"},
    {"SharedTrashWithStickyBit", MountedFs::Kind::Ext4,
     [](MountedFs& fs) { make_folder(fs.filePath(".Trash"), 01777); }, ".Trash/$uid"},
    {"SharedTrashIsASymlink", MountedFs::Kind::Ext4,
     [](MountedFs& fs) {
         // The target has the sticky bit, so the link alone sets this case apart from
         // SharedTrashWithStickyBit.
         make_folder(fs.filePath("elsewhere"), 01777);
         ASSERT_TRUE(QFile::link(fs.filePath("elsewhere"), fs.filePath(".Trash")));
     },
     ".Trash-$uid"},
    {"OnExFat", MountedFs::Kind::ExFat, [](MountedFs&) {}, ".Trash-$uid"},
    // The desktop keeps no trash on a file system held in memory.
    {"OnATmpfs", MountedFs::Kind::Tmpfs, [](MountedFs&) {}, ""},
};

class TrashOnStick : public ::testing::TestWithParam<StickTrash> {};

TEST_P(TrashOnStick, TheDeletedMemosBodyGoesToTheSticksTrashAtOnceOrIsDeleted) {
    const StickTrash& stick = GetParam();
    MountedFs fs(stick.kind);
    if (!fs.ok())
        GTEST_SKIP() << "no file system could be mounted here (tests run as root in CI)";
    stick.prepare(fs);
    const QByteArray body = sj(u8"牛乳\r\nパン\r\n");
    write_file(fs.filePath("book/kotav.dat"),
               fake::index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1));
    write_file(fs.filePath("book/bunrui.dat"), fake::crlf({sj(u8"全部"), sj(u8"仕事")}));
    write_file(fs.filePath("book/memo/m0000001.txt"), body);
    // Emptied first, so that a body left by an earlier run is not taken for one moved there now.
    // This deletes whatever Trash lies under XDG_DATA_HOME.
    const QString home_trash = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("Trash");
    QDir(home_trash).removeRecursively();
    fake::FakeApp app;
    ASSERT_TRUE(app.start(fs.filePath("book")));

    app.main().setCurrentRow("Grid1", 1);
    app.main().click("Command4");
    // A removal that keeps trying ends the test program instead of hanging it.
    ::alarm(20);
    app.platform.window("F_sakujo")->click("Command1");
    ::alarm(0);

    EXPECT_EQ(app.store.memo_count(), 0);
    EXPECT_FALSE(QFileInfo::exists(fs.filePath("book/memo/m0000001.txt")));
    EXPECT_FALSE(QFileInfo::exists(QDir(home_trash).filePath("files/m0000001.txt")))
        << "moved across file systems";
    // For user 1000, ".Trash/$uid" becomes ".Trash/1000" and ".Trash-$uid" becomes ".Trash-1000".
    const QString trash = QString::fromLatin1(stick.trash).replace("$uid", UID);
    if (trash.isEmpty()) {
        // Both possible places are searched, since a body in files without its info file would be
        // neither deleted nor restorable.
        for (const QString& name : {".Trash-" + UID + "/files", ".Trash/" + UID + "/files"})
            EXPECT_FALSE(QFileInfo::exists(fs.filePath(name + "/m0000001.txt"))) << "half moved";
        return;
    }
    QFile kept(fs.filePath(trash + "/files/m0000001.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    EXPECT_EQ(kept.readAll(), body);
    // Relative to the stick's top, so the body can be put back wherever it is mounted next.
    QFile info(fs.filePath(trash + "/info/m0000001.txt.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << info.fileName().toStdString();
    const QByteArray lines = info.readAll();
    // The newlines on both sides make this match a whole line, so an absolute path or a longer
    // name fails.
    EXPECT_TRUE(lines.contains("\nPath=book/memo/m0000001.txt\n")) << lines.toStdString();
    // exFAT keeps no modes.
    if (stick.kind != MountedFs::Kind::ExFat) {
        // In a shared trash this is the user's own folder below .Trash, not .Trash itself with its
        // 1777.
        EXPECT_EQ(mode_of(fs.filePath(trash)), "700");
    }
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Sticks, TrashOnStick, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<StickTrash>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
