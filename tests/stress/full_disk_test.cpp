/*
 * Makes saves run out of space at chosen sizes and checks that the old file survives, the failure
 * is reported and a later save succeeds. The first test tries the store's write functions one by
 * one in forked children, which report back through their exit status. The second drives the
 * program's exit with one or more of its four files too large for the limit. In both,
 * FileSizeLimit stands for the full disk and ends with its block, after which the same save is
 * repeated.
 */
#include "file_size_limit.h"
#include "store/memo_record.h"
#include "store/store_files.h"
#include "store_versions.h"
#include "support/fake_app.h"
#include "text/sjis.h"
#include "threads.h"
#include "ui/window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using stress::StoreVersion;
using text::sj;

// A file that cannot be opened reads as empty, so a vanished file shows up as a difference from
// its expected content.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files count too, so that a temporary file with a leading dot is noticed. Temporary files
// may lie beside the body files, hence the second folder.
int files_in(const QString& dir) {
    return int(QDir(dir).entryList(QDir::Files | QDir::Hidden).size() +
               QDir(dir + "/memo").entryList(QDir::Files | QDir::Hidden).size());
}

// Pairs a write function with the path it must name in its result when it fails.
struct Target {
    const char* name;
    std::function<store::WriteResult(const StoreVersion&)> write;
    std::function<QString(const StoreVersion&)> path;
};

// The body entry needs memo 2 in the version's bodies, as at() throws for a missing number.
const Target kTargets[] = {
    {"save_ini", [](const StoreVersion& v) { return store::save_ini(v.store, v.placement); },
     [](const StoreVersion& v) { return store::store_path(v.store, store::INI_FILE); }},
    {"save_index", [](const StoreVersion& v) { return store::save_index(v.store); },
     [](const StoreVersion& v) { return store::store_path(v.store, store::INDEX_FILE); }},
    {"save_bunrui", [](const StoreVersion& v) { return store::save_bunrui(v.store); },
     [](const StoreVersion& v) { return store::store_path(v.store, store::BUNRUI_FILE); }},
    {"save_kensaku", [](const StoreVersion& v) { return store::save_kensaku(v.store); },
     [](const StoreVersion& v) { return store::store_path(v.store, store::KENSAKU_FILE); }},
    {"write_body",
     [](const StoreVersion& v) { return store::write_body(v.store, 2, v.bodies.at(2)); },
     [](const StoreVersion& v) { return store::body_path(v.store, 2); }},
};

// What the child found wrong, one bit each.
enum Fault {
    // The bits are combined into an exit status, which carries 8 bits; all six together make 63,
    // so there is room for two more.
    ReportedSuccess = 1,
    NamedAnotherFile = 2,
    GaveNoReason = 4,
    DamagedTheOldFile = 8,
    LeftATemporaryFile = 16,
    FailedWithSpace = 32,
};

// Lists the text of each set bit: 9 is 1 + 8 and gives "reported success; damaged the old file; ".
std::string describe(int faults) {
    static const std::pair<int, const char*> texts[] = {
        {ReportedSuccess, "reported success"},
        {NamedAnotherFile, "named another file"},
        {GaveNoReason, "gave no reason"},
        {DamagedTheOldFile, "damaged the old file"},
        {LeftATemporaryFile, "left a temporary file"},
        {FailedWithSpace, "failed again once space returned"},
    };
    std::string out;
    for (const auto& [bit, text] : texts)
        if (faults & bit)
            out += std::string(text) + "; ";
    return out;
}

// Byte positions from the first to the last of a file of that size, about 40 of them.
std::vector<qint64> limits_below(qint64 size) {
    // For 1000 bytes the step is 1000 / 40 = 25, giving 0 to 975, and then 999 is added: 41
    // limits. Below 80 bytes the step is 1. The last limit is one byte too small for the file, the
    // closest a write can come and still fail. The size must be above 0, or back() would be called
    // on an empty vector.
    std::vector<qint64> limits;
    for (qint64 limit = 0; limit < size; limit += std::max<qint64>(1, size / 40))
        limits.push_back(limit);
    if (limits.back() != size - 1)
        limits.push_back(size - 1);
    return limits;
}

// In a child: the write fails once the file would pass limit bytes; afterwards the same
// state is written again with the limit lifted.
int fail_then_retry(const Target& target, const StoreVersion& next, const QByteArray& old,
                    rlim_t limit, int files_before) {
    int faults = 0;
    {
        // The limit covers this block only. The checks in it just read, so it does not disturb
        // them, and it is gone before the retry below.
        stress::FileSizeLimit full_disk{limit};
        const store::WriteResult result = target.write(next);
        faults |= result.ok ? ReportedSuccess : 0;
        faults |= result.file != target.path(next) ? NamedAnotherFile : 0;
        faults |= result.reason.isEmpty() ? GaveNoReason : 0;
        // Both versions live in the same folder, so the path of the next version is where the old
        // content must still be.
        faults |= read_file(target.path(next)) != old ? DamagedTheOldFile : 0;
        faults |= files_in(next.store.base_dir) != files_before ? LeftATemporaryFile : 0;
    }
    faults |= target.write(next).ok ? 0 : FailedWithSpace;
    return faults;
}

// Starts each attempt from the old version on disk, lets a child fail and retry with the next one,
// and then puts the old one back.
TEST(FullDisk, AWriteFailingAtAnyByteKeepsTheOldFileAndReportsIt) {
    ASSERT_EQ(stress::thread_count(), 1) << "each write runs in a forked child";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(store::MEMO_DIR));
    const StoreVersion old = stress::make_version(dir.path(), 0);
    const StoreVersion next = stress::make_version(dir.path(), 1);
    ASSERT_TRUE(stress::write_all(old).ok);
    const std::map<QString, QByteArray> written = stress::expected_files(next);
    // Counted with the old version complete, so any surplus in a child is a temporary file.
    const int files_before = files_in(dir.path());
    int tried = 0;
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.name);
        const QByteArray old_bytes = read_file(target.path(old));
        const QByteArray& next_bytes = written.at(target.path(next));
        const qint64 size = next_bytes.size();
        for (const qint64 limit : limits_below(size)) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // _exit leaves without running destructors; otherwise the child's copy of dir would
            // delete the folder the parent still uses.
            if (child == 0)
                _exit(fail_then_retry(target, next, old_bytes, rlim_t(limit), files_before));
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // A child ended by a signal has no exit status to decode, and this also catches the
            // abort in FileSizeLimit when the limit cannot be set.
            ASSERT_TRUE(WIFEXITED(status)) << "limit " << limit << ", status " << status;
            EXPECT_EQ(WEXITSTATUS(status), 0)
                << "limit " << limit << " of " << size << ": " << describe(WEXITSTATUS(status));
            // The child's retry ran without the limit, so the parent must find the complete next
            // version.
            EXPECT_EQ(read_file(target.path(next)), next_bytes);
            // Without this the next child would find the new content in place of old_bytes and
            // report a damaged file.
            ASSERT_TRUE(target.write(old).ok);
            ++tried;
        }
    }
    std::cout << "[ stress   ] " << tried << " writes failed at a different byte each" << std::endl;
}

// Six lines as the index holds them, the number with a blank on either side.
QByteArray record(int n) {
    return fake::crlf({"2026/03/04", sj(u8"仕事"), sj(u8"打ち合わせ") + QByteArray::number(n),
                       " " + QByteArray::number(n) + " ", "26/03/04 09:00:00", ""});
}

TEST(FullDisk, AnExitThatCannotSaveKeepsRunningUntilSpaceReturns) {
    const char* const names[] = {"kotav.ini", "kotav.dat", "bunrui.dat", "kensaku.dat"};
    // The limit, as a share of the largest file: every file fails, some fail, the largest fails.
    for (const double share : {0.0, 0.5, 0.99}) {
        SCOPED_TRACE(share);
        fake::StoreDir dir;
        QByteArray index;
        for (int n = 1; n <= 20; ++n)
            index += record(n);
        dir.write("kotav.dat", index);
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        // Each of these four changes touches another file: the memo the index, the category
        // bunrui.dat, the keyword kensaku.dat and the window size kotav.ini.
        app.store.memos.push_back({"2026/03/05", sj(u8"新分類"), sj(u8"新しいメモ"), 0, {}, {}});
        app.store.bunrui_list.push_back(sj(u8"新分類"));
        app.store.keyword_history[0] = sj(u8"打ち合わせ");
        app.main().resize(11000, 8000);

        // In the order of names, since the loops below use one index for both.
        const QByteArray memory[] = {store::ini_bytes(app.store, ui::placement_of(app.main())),
                                     store::index_bytes(app.store), store::bunrui_bytes(app.store),
                                     store::kensaku_bytes(app.store)};
        QByteArray disk[4];
        qint64 largest = 0;
        for (int i = 0; i < 4; ++i) {
            disk[i] = dir.read(names[i]);
            // If disk and memory were equal, the checks below could not tell a saved file from one
            // left alone.
            ASSERT_NE(disk[i], memory[i]);
            largest = std::max<qint64>(largest, memory[i].size());
        }
        // A file of exactly this size still fits, so the comparisons below use > and not >=. With
        // share 0 the limit is 0 and any file with content fails.
        const qint64 limit = qint64(share * double(largest));
        const size_t before = app.platform.shownMessages().size();
        app.platform.expectQuestion({}, store::app_title(), false);
        {
            stress::FileSizeLimit full_disk{rlim_t(limit)};
            app.main().click("Command6");
        }
        EXPECT_FALSE(app.platform.ended());
        ASSERT_EQ(app.platform.shownMessages().size(), before + 1);
        const QString question = text::decode(app.platform.shownMessages()[before].text);
        // The question has to name the files that failed and no others.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(question.contains(QString::fromLatin1(names[i])), memory[i].size() > limit)
                << names[i] << ": " << question.toStdString();
        // One failure must not hold back the rest: files that fit are already new, the others
        // still have their old bytes.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dir.read(names[i]), memory[i].size() > limit ? disk[i] : memory[i])
                << names[i];

        // The limit is gone and the changes are still in memory, so the same click now saves them
        // all and ends the program.
        app.main().click("Command6");
        EXPECT_TRUE(app.platform.ended());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dir.read(names[i]), memory[i]) << names[i];
    }
}

} // namespace
