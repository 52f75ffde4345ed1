/*
 * Kills a writing process at random moments and checks that every store file is still one whole
 * version. A forked child writes two known versions in turn; the parent waits for its start byte,
 * lets it run briefly, kills it, and compares the files byte for byte before loading them as the
 * program would. The folder is not reset between kills, so each round starts from what the last
 * one left. Files of different versions side by side are allowed, and so are leftover temporary
 * files, which are only counted.
 */
#include "store/loading.h"
#include "store/store_files.h"
#include "store_versions.h"
#include "threads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using stress::StoreVersion;
using Files = std::map<QString, QByteArray>;
using WriteOp = std::function<store::WriteResult()>;

// One write operation per store file, in the order the program writes them.
std::vector<WriteOp> write_ops(const StoreVersion& v) {
    // The operations refer to v and do not copy it, so the version must outlive them.
    std::vector<WriteOp> ops{
        [&v] { return store::save_ini(v.store, v.placement); },
        [&v] { return store::save_index(v.store); },
        [&v] { return store::save_bunrui(v.store); },
        [&v] { return store::save_kensaku(v.store); },
    };
    // The number is copied, while the body stays a reference into the map of v.
    for (const auto& [memo_no, body] : v.bodies)
        ops.push_back([&v, n = memo_no, &b = body] { return store::write_body(v.store, n, b); });
    return ops;
}

// The child: from operation first of version v on, writes the two versions in turn
// until it is killed. It reports its start through started_fd and never returns.
[[noreturn]] void write_until_killed(const std::vector<WriteOp> (&ops)[2], size_t first, int v,
                                     int started_fd) {
    // The byte tells the parent that the loop is about to begin. Exit codes 3 and 2 mean a failed
    // report and a failed save; the parent takes either as an error, since only SIGKILL may end
    // the child.
    const char started = 's';
    if (write(started_fd, &started, 1) != 1)
        _exit(3);
    for (size_t i = first;; ++i) {
        // After the last operation the other version starts from its first. With nine operations,
        // first 7 and v 1, the child writes 7 and 8 of version 1, then 0 to 8 of version 0, and so
        // on.
        if (i == ops[v].size()) {
            i = 0;
            v ^= 1;
        }
        if (!ops[v][i]().ok)
            _exit(2);
    }
}

// Which version the file holds: 0, 1, or -1 when neither (or missing).
int version_of(const QString& path, const Files (&files)[2]) {
    // The path must be a key of both maps, as at() throws otherwise.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return bytes == files[0].at(path) ? 0 : bytes == files[1].at(path) ? 1 : -1;
}

// The folder as the program would load it at its next start.
void expect_loads_as_either(const QString& dir, const StoreVersion (&versions)[2]) {
    // Each part is compared on its own, because a kill between two files may leave settings of one
    // version beside memos of the other.
    store::MemoStore loaded;
    loaded.base_dir = dir;
    const std::optional<store::WindowPlacement> placement =
        store::load_ini(loaded, store::read_store_file(loaded, store::INI_FILE).bytes);
    store::load_index(loaded, store::read_store_file(loaded, store::INDEX_FILE).bytes);
    store::load_bunrui(loaded, store::read_store_file(loaded, store::BUNRUI_FILE).bytes);
    store::load_kensaku(loaded, store::read_store_file(loaded, store::KENSAKU_FILE).bytes);
    // Must come before placement is dereferenced. It ends only this function, so the caller looks
    // at HasFailure afterwards.
    ASSERT_TRUE(placement.has_value());
    const StoreVersion& a = versions[0];
    const StoreVersion& b = versions[1];
    EXPECT_TRUE(*placement == a.placement || *placement == b.placement);
    EXPECT_TRUE(loaded.settings == a.store.settings || loaded.settings == b.store.settings);
    EXPECT_TRUE(loaded.memos == a.store.memos || loaded.memos == b.store.memos);
    EXPECT_TRUE(loaded.bunrui_list == a.store.bunrui_list ||
                loaded.bunrui_list == b.store.bunrui_list);
    EXPECT_TRUE(loaded.keyword_history == a.store.keyword_history ||
                loaded.keyword_history == b.store.keyword_history);
    for (const auto& [memo_no, body] : a.bodies) {
        const store::BodyRead read = store::read_body(loaded, memo_no);
        EXPECT_EQ(read.status, store::BodyRead::Status::Ok);
        // The body is stored with a line end that the version's own copy lacks.
        EXPECT_TRUE(read.bytes == body + "\r\n" || read.bytes == b.bodies.at(memo_no) + "\r\n");
    }
}

// Files in the folder and its memo directory that are no store file.
std::set<QString> strangers(const QString& dir, const Files& files) {
    // Only the keys of files matter here, and they have to be absolute paths to match the entries.
    std::set<QString> found;
    for (const QString& folder : {dir, dir + "/memo"})
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            if (!files.count(entry.absoluteFilePath()))
                found.insert(entry.absoluteFilePath());
    return found;
}

// Whether a leftover "kotav.dat.XXXXXX" holds a whole version of the file it was meant for.
bool whole_copy(const QString& leftover, const Files (&files)[2]) {
    // Drops the part after the last dot, so "kotav.dat.Ab12Cd" becomes "kotav.dat"; dots earlier
    // in the path stay.
    const QString meant = leftover.section(QLatin1Char('.'), 0, -2);
    if (!files[0].count(meant))
        return false;
    QFile file(leftover);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes == files[0].at(meant) || bytes == files[1].at(meant);
}

TEST(KilledWrites, EveryStoreFileIsAlwaysOneWholeVersion) {
    ASSERT_EQ(stress::thread_count(), 1) << "the writer is forked, which needs a single thread";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(store::MEMO_DIR));
    const StoreVersion versions[2] = {stress::make_version(dir.path(), 0),
                                      stress::make_version(dir.path(), 1)};
    const Files files[2] = {stress::expected_files(versions[0]),
                            stress::expected_files(versions[1])};
    const std::vector<WriteOp> ops[2] = {write_ops(versions[0]), write_ops(versions[1])};
    ASSERT_TRUE(stress::write_all(versions[0]).ok);

    // The seed is printed with a failure, which brings back the same choices and delays, though
    // not the exact moment of a kill.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(200, 4000);
    std::uniform_int_distribution<size_t> first_op(0, ops[0].size() - 1);
    constexpr int kKills = 240;
    int mixed = 0;
    std::set<QString> leftovers;
    for (int kill_no = 0; kill_no < kKills; ++kill_no) {
        const size_t first = first_op(random);
        const int v = int(random() & 1);
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            write_until_killed(ops, first, v, started[1]);
        }
        // The parent has to close its writing end: if the child died before its byte, read would
        // otherwise wait forever instead of meeting the end of the pipe.
        close(started[1]);
        char byte = 0;
        const bool child_started = read(started[0], &byte, 1) == 1;
        close(started[0]);
        // Counted from the start byte, so the 200 to 4000 microseconds fall into the writing and
        // not into the fork.
        if (child_started)
            usleep(useconds_t(delay_us(random)));
        // The child is killed and collected before child_started is tested, so that a failed test
        // leaves no writer behind.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(child_started);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        std::set<int> seen;
        for (const auto& [path, bytes] : files[0]) {
            const int held = version_of(path, files);
            ASSERT_NE(held, -1) << "after kill " << kill_no << ": " << path.toStdString()
                                << " is neither version";
            seen.insert(held);
        }
        // Two entries in seen mean that the kill fell between the files of one round, or that the
        // child had begun in its middle.
        mixed += seen.size() == 2;
        expect_loads_as_either(dir.path(), versions);
        // An ASSERT in the helper does not stop this test, and later rounds would overwrite the
        // folder that shows the failure.
        if (HasFailure())
            return;
        const std::set<QString> found = strangers(dir.path(), files[0]);
        // Leftovers stay in the folder and are found again after each later kill; the set counts
        // them once.
        leftovers.insert(found.begin(), found.end());
    }
    // Reported but not required: a kill may hit a temporary file half written.
    const auto whole =
        std::count_if(leftovers.begin(), leftovers.end(),
                      [&files](const QString& path) { return whole_copy(path, files); });
    std::cout << "[ stress   ] " << kKills << " kills survived; " << mixed
              << " left the folder with files of both versions; " << leftovers.size()
              << " leftover temporary files (" << whole << " of them whole copies):";
    for (const QString& path : leftovers)
        std::cout << ' ' << QFileInfo(path).fileName().toStdString();
    std::cout << std::endl;
}

} // namespace
