/*
 * Checks that a start is refused when a store file or the memo folder is present but cannot be
 * read, and that the refusal changes nothing on disk. A table of cases pairs a way to spoil one
 * entry with the reason the message must give. For each case a new folder is spoiled, recorded,
 * started on, and recorded again for comparison. A last test spoils two entries at once and
 * expects both in a single message.
 */
#include "store/limits.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fake::crlf;
using text::sj;

// Every entry under the folder: its kind, mode, link target and, for a plain file, its bytes.
std::map<QString, QByteArray> snapshot(const QString& root) {
    std::map<QString, QByteArray> entries;
    // Hidden and System are needed to list FIFOs and links that lead nowhere, which the iterator
    // otherwise leaves out.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        // lstat describes the link itself. stat would follow it and fail on a link to nothing.
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // The octal mode contains the type bits too, so a folder replaced by a file shows up as a
        // change.
        QByteArray entry = QByteArray::number(st.st_mode, 8) + " ";
        if (S_ISLNK(st.st_mode)) {
            entry += QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(st.st_mode)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            entry += file.readAll();
        }
        // Keys relative to the root in a sorted map make two snapshots comparable whatever order
        // the folder is listed in.
        entries[QDir(root).relativeFilePath(path)] = entry;
    }
    return entries;
}

// make spoils a new folder, entry is the name the message must give together with reason, and name
// labels the case in a failure.
struct Case {
    const char* name;
    QString entry;
    QString reason;
    std::function<void(const fake::StoreDir&)> make;
};

void make_folder(const fake::StoreDir& dir, const QString& name) {
    // Writing a file below the name creates the folder, and its contents let the snapshot show
    // that nothing inside was touched.
    dir.write(name + "/inside.txt", "kept");
}

std::vector<Case> cases() {
    std::vector<Case> all;
    // The lambda keeps the pointer by value, which stays valid after the loop because string
    // literals live as long as the program.
    for (const char* file : {"kotav.ini", "kotav.dat", "bunrui.dat", "kensaku.dat"})
        all.push_back({"a folder in place of the file", file,
                       QStringLiteral("ファイルではなくフォルダです"),
                       [file](const fake::StoreDir& dir) { make_folder(dir, file); }});
    all.push_back({"a FIFO, which must not block the start", "kotav.dat",
                   QStringLiteral("普通のファイルではありません"), [](const fake::StoreDir& dir) {
                       // Opening a FIFO for reading waits until someone writes, so its type has to
                       // be checked before it is opened.
                       ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("kotav.dat")), 0600), 0);
                   }});
    all.push_back({"a link to a device that never ends", "kotav.ini",
                   QStringLiteral("普通のファイルではありません"), [](const fake::StoreDir& dir) {
                       // Reading this to the end would never finish, so the target's type must be
                       // checked, not just whether the link exists.
                       ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("kotav.ini")));
                   }});
    // Opens as a plain file, but reading its first bytes fails with an I/O error.
    all.push_back({"a file whose read fails", "kensaku.dat",
                   QStringLiteral("読み取り中に入出力エラーが起きました"),
                   [](const fake::StoreDir& dir) {
                       // The position in this file is a memory address, and nothing is mapped at
                       // address 0, so the first read fails although the type looks like a plain
                       // file.
                       ASSERT_TRUE(QFile::link("/proc/self/mem", dir.filePath("kensaku.dat")));
                   }});
    all.push_back(
        {"a link to nothing, as to a drive not mounted", "bunrui.dat",
         QStringLiteral("リンク先がありません"), [](const fake::StoreDir& dir) {
             // The folder gone is never made, so the link leads nowhere. A check that follows
             // links would take the file for missing and start as if for the first time.
             ASSERT_TRUE(QFile::link(dir.filePath("gone/bunrui.dat"), dir.filePath("bunrui.dat")));
         }});
    all.push_back({"a file in place of the memo folder", "memo",
                   QStringLiteral("フォルダではありません"),
                   [](const fake::StoreDir& dir) { dir.write("memo", "not a folder"); }});
    // Permission bits do not stop root, so these two cases can be refused only when the tests run
    // as another user.
    if (geteuid() != 0) {
        all.push_back({"a file the user may not read", "kotav.ini",
                       QStringLiteral("読み取りが許可されていません"),
                       [](const fake::StoreDir& dir) {
                           dir.write("kotav.ini", crlf({"kotav", "1.6", " 5 "}));
                           QFile::setPermissions(dir.filePath("kotav.ini"), QFile::WriteOwner);
                       }});
        all.push_back({"a memo folder the user may not list", "memo",
                       QStringLiteral("読み取りが許可されていません"),
                       [](const fake::StoreDir& dir) {
                           make_folder(dir, "memo");
                           QFile::setPermissions(dir.filePath("memo"), QFile::WriteOwner);
                       }});
    }
    return all;
}

// Taking such a file for missing would create its first-run version over it: the index or
// the password would be gone. The start stops instead, and writes nothing at all.
TEST(StartUp, AStoreFileThatCannotBeReadStopsTheStartWithNothingWritten) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        c.make(dir);
        // Taken after the entry is spoiled and before the start, so a difference can come only
        // from the start.
        const std::map<QString, QByteArray> before = snapshot(dir.path());
        fake::FakeApp app;
        // The text is left open here because it differs by case; its parts are checked below.
        app.platform.expectMessage({}, 16, store::app_title());
        EXPECT_FALSE(app.start(dir));
        ASSERT_EQ(app.platform.shownMessages().size(), 1u);
        const QString message = text::decode(app.platform.shownMessages()[0].text);
        EXPECT_TRUE(message.startsWith(QStringLiteral("読み込めないファイルがあるため、"
                                                      "【綴り丸】を起動できません。")))
            << message.toStdString();
        EXPECT_TRUE(
            message.contains(QStringLiteral("「%1」: %2").arg(dir.filePath(c.entry), c.reason)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("何も書き込まずに終了します。")));
        // Equal snapshots cover added, removed and changed entries alike, including first-run
        // files that must not appear.
        EXPECT_EQ(snapshot(dir.path()), before);
        QFile::setPermissions(dir.filePath(c.entry),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(StartUp, EveryUnreadableFileIsNamedInTheOneMessage) {
    fake::StoreDir dir;
    make_folder(dir, "kotav.dat");
    make_folder(dir, "kensaku.dat");
    // A readable settings file next to the two bad entries: it must not be named in the message.
    dir.write("kotav.ini", crlf({"kotav", "1.6", " 5 "}));
    fake::FakeApp app;
    app.platform.expectMessage({}, 16, store::app_title());
    EXPECT_FALSE(app.start(dir));
    const QString message = text::decode(app.platform.shownMessages().at(0).text);
    EXPECT_TRUE(message.contains(dir.filePath("kotav.dat"))) << message.toStdString();
    EXPECT_TRUE(message.contains(dir.filePath("kensaku.dat"))) << message.toStdString();
    EXPECT_FALSE(message.contains(dir.filePath("kotav.ini"))) << message.toStdString();
    // These two are merely missing, which alone would not stop a start. They must not be created
    // either, so the reading check has to finish for all entries before the first one is written.
    EXPECT_FALSE(dir.exists("bunrui.dat"));
    EXPECT_FALSE(dir.exists("memo"));
}

} // namespace
