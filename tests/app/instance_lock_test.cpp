/*
 * Tests the lock that keeps two copies of the program off one store folder, using real files,
 * permissions and environment variables. Most tests give InstanceLock a folder inside a temporary
 * directory, acquire it for a store's path and then look at what the folder holds; one uses the
 * default folder to show that the environment does not matter. Locks are released by leaving their
 * scope, so the inner blocks decide when a copy ends. Some cases need another account's files and
 * are only set up when run as root.
 */
#include "app/instance_lock.h"
#include "support/lock_elsewhere.h"
#include "support/store_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What a lock folder holds besides . and ..
QStringList held_in(const QString& folder) {
    // Hidden and system entries count as well, so an empty list means that nothing at all was left
    // behind.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Looks at the path itself, not at what a link points to, and drops the file type, leaving the
// permission bits.
mode_t mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(local(path).c_str(), &st), 0);
    return st.st_mode & 07777;
}

// The environment variable set, or unset, while it lives.
class Environment final {
public:
    // An empty optional unsets the variable, which is not the same as setting it to an empty text.
    // The name is kept as a pointer, so it must outlive the object; the tests pass literals.
    Environment(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
        if (const char* before = std::getenv(name))
            m_before = QByteArray(before);
        set(value);
    }
    // Puts back the earlier value, or unsets the variable if there was none, so nested objects
    // must end in reverse order.
    ~Environment() { set(m_before); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            ::setenv(m_name, value->constData(), 1);
        else
            ::unsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_before;
};

TEST(InstanceLock, TheLockFolderIsMadeForTheUserAloneAndLeftEmptyAtTheEnd) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("locks");
    fake::StoreDir book;
    {
        app::InstanceLock first(local(folder));
        ASSERT_TRUE(first.acquire(book.path()));
        EXPECT_TRUE(first.unchecked().isEmpty());
        EXPECT_EQ(mode_of(folder), 0700u);
        ASSERT_EQ(held_in(folder).size(), 1);
        // The file's name is not fixed here, only that group and others have no rights to it.
        EXPECT_EQ(mode_of(folder + "/" + held_in(folder).first()) & 077, 0u);

        // Even within one process a second lock on the same store is refused while the first is
        // held.
        app::InstanceLock second(local(folder));
        EXPECT_FALSE(second.acquire(book.path()));
    }
    EXPECT_TRUE(held_in(folder).isEmpty());
    app::InstanceLock again(local(folder));
    EXPECT_TRUE(again.acquire(book.path()));
}

// The environment of the session (su, ssh, cron, another display) names no other lock.
TEST(InstanceLock, CopiesStartedUnderAnotherRuntimeFolderOrNoneMeetInOneLock) {
    QTemporaryDir runtime;
    fake::StoreDir book;
    const Environment first_session("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Takes the default folder, with no path given, so whatever the environment could change would
    // show here.
    app::InstanceLock first;
    ASSERT_TRUE(first.acquire(book.path()));
    for (const std::optional<QByteArray>& other :
         {std::optional<QByteArray>(QFile::encodeName(runtime.filePath("other"))),
          std::optional<QByteArray>()}) {
        // Declared before the lock so that it outlives it; each round then returns to the first
        // session's value.
        const Environment second_session("XDG_RUNTIME_DIR", other);
        app::InstanceLock second;
        EXPECT_FALSE(second.acquire(book.path())) << (other ? other->constData() : "unset");
    }
}

// Another account may make the folder's name first; it must not keep the program from starting.
TEST(InstanceLock, AFolderThatIsNotTheUsersOwnIsNotUsedAndTheProgramStillStarts) {
    QTemporaryDir tmp;
    const QString elsewhere = tmp.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    struct Case {
        const char* name;
        QString folder;
    };
    std::vector<Case> cases{{"a link to a folder", tmp.filePath("link")},
                            {"a file", tmp.filePath("file")}};
    ASSERT_TRUE(QFile::link(elsewhere, cases[0].folder));
    QFile file(cases[1].folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only root can give a folder away. It is open to everyone, so it is the owner, not a lack of
    // access, that must rule it out.
    if (::getuid() == 0) {
        const QString foreign = tmp.filePath("foreign");
        ASSERT_TRUE(QDir().mkdir(foreign));
        ASSERT_EQ(::chmod(local(foreign).c_str(), 0777), 0);
        ASSERT_EQ(::chown(local(foreign).c_str(), 65534, 65534), 0);
        cases.push_back({"another account's folder", foreign});
    }
    fake::StoreDir book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::InstanceLock first(local(c.folder));
        EXPECT_TRUE(first.acquire(book.path()));
        // Starting succeeds, but unchecked() has to report that no lock was taken; so the second
        // copy below starts as well.
        EXPECT_FALSE(first.unchecked().isEmpty());
        app::InstanceLock second(local(c.folder));
        EXPECT_TRUE(second.acquire(book.path()));
    }
    // Nothing may have been written through the link into the folder it points to.
    EXPECT_TRUE(held_in(elsewhere).isEmpty());
    if (::getuid() == 0) {
        EXPECT_TRUE(held_in(tmp.filePath("foreign")).isEmpty());
    }
}

TEST(InstanceLock, ALooseFolderOfTheUsersIsTightenedAndAStrangersFileInItIsReplaced) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("locks");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(local(folder).c_str(), 0777), 0);
    fake::StoreDir book;
    struct stat st {};
    ASSERT_EQ(::stat(local(book.path()).c_str(), &st), 0);
    // The planted file only stands in the way if its name is the one the lock uses: device and
    // inode number of the store folder, so another path to the same folder gives the same name.
    const QString name =
        QStringLiteral("%1-%2.lock").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    // Another account's, or at least unreadable to the user, as another account's would be.
    QFile planted(folder + "/" + name);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    const std::string path = local(planted.fileName());
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Without root the file stays the user's own, and mode 0 alone makes it unreadable.
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    app::InstanceLock lock(local(folder));
    EXPECT_TRUE(lock.acquire(book.path()));
    EXPECT_TRUE(lock.unchecked().isEmpty());
    EXPECT_EQ(mode_of(folder), 0700u);
    // Reads the same path again: a file of the user's with mode 0600 must now stand where the
    // planted one was.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(InstanceLock, TheLockOfAKilledCopyIsClearedAwayWhenAnotherEnds) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("locks");
    fake::StoreDir killed_book;
    fake::StoreDir other_book;
    // Holds a lock on a different store but in the same lock folder, so the other copy can acquire
    // its own and meets this one only when it ends.
    fake::LockElsewhere killed([&] { return std::make_unique<app::InstanceLock>(local(folder)); },
                               killed_book.path());
    ASSERT_TRUE(killed.held());
    {
        app::InstanceLock other(local(folder));
        ASSERT_TRUE(other.acquire(other_book.path()));
    }
    EXPECT_EQ(held_in(folder).size(), 1) << "the running copy's lock stays";
    killed.kill();
    {
        // Same steps as before the kill; now the holder is gone, so ending this copy must clear
        // both files.
        app::InstanceLock other(local(folder));
        ASSERT_TRUE(other.acquire(other_book.path()));
    }
    EXPECT_TRUE(held_in(folder).isEmpty());
}

} // namespace
