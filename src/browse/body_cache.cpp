/*
 * Keeps the folded text of memo bodies in memory, so that a search need not read every file.
 * refresh() compares each file's stamp with the one held, reads the new and changed files on
 * several threads, and drops bodies no longer wanted. The map itself is changed only on the
 * calling thread, before or after the shared reading.
 */
#include "browse/body_cache.h"

#include "browse/shared_work.h"

#include "store/folder_entries.h"
#include "store/limits.h"
#include "store/regular_file.h"
#include "store/store_files.h"
#include "text/body_text.h"
#include "text/search_fold.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace browse {

namespace {

struct Pending {
    int memo_no;
    QString path;
    QString folded;
};

void read_all(std::vector<Pending>& pending) {
    // The table is made once, before the threads share it.
    text::search_fold(u"");
    // Each call writes only its own element and the vector does not grow meanwhile, so no lock is
    // needed. A body over the limit stays empty but is still stored with its stamp, so it is not
    // read again until its file changes.
    share_among_cores(pending.size(), [&](std::size_t i) {
        const store::RegularFileRead file =
            store::read_regular_file(pending[i].path, store::BODY_MAX_BYTES);
        // Only what the viewer shows can be found: a body over the limit is not.
        if (file.status == store::RegularFileRead::Status::Ok)
            pending[i].folded = text::search_fold(text::body_text(file.bytes));
    });
}

} // namespace

void BodyCache::refresh(const store::MemoStore& store) {
    const QString folder_path = store::store_path(store, store::MEMO_DIR);
    const int folder = open(QFile::encodeName(folder_path).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        // Without the folder no body can be checked, so none is kept to be found.
        m_bodies.clear();
        return;
    }
    // One listing finds every body, also under the capitals of a folder from a FAT disk.
    const store::FolderEntries names(folder_path);
    std::unordered_set<int> wanted;
    std::vector<Pending> pending;
    std::vector<FileStamp> stamps;
    for (int i = 1; i <= store.memo_count(); ++i) {
        const store::MemoRecord& memo = store.memos[i];
        if (memo.memo_no <= 0)
            continue;
        // Skipped before it is marked as wanted, so a body held from before the password was set
        // is erased at the end.
        if (memo.secret == store::secret_mark() && store.password_set())
            continue;
        const std::optional<QString> name = names.find(store::body_file_name(memo.memo_no));
        struct stat st {};
        if (!name || fstatat(folder, QFile::encodeName(*name).constData(), &st, 0) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        wanted.insert(memo.memo_no);
        // Taken before the file is read: if the file changes in between, the older stamp is held
        // and the next refresh reads it again. The time is in nanoseconds, so 5 s and 20 ns give
        // 5000000020.
        const FileStamp stamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                              std::int64_t(st.st_size),
                              std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
        const auto held = m_bodies.find(memo.memo_no);
        if (held != m_bodies.end() && held->second.stamp == stamp)
            continue;
        pending.push_back({memo.memo_no, QDir(folder_path).filePath(*name), {}});
        stamps.push_back(stamp);
    }
    close(folder);
    read_all(pending);
    // pending and stamps were filled in step, so one index serves both.
    for (std::size_t i = 0; i < pending.size(); ++i)
        m_bodies[pending[i].memo_no] = Body{stamps[i], std::move(pending[i].folded)};
    std::erase_if(m_bodies, [&](const auto& held) { return !wanted.contains(held.first); });
}

// The view points into the cache and may dangle after the next refresh().
QStringView BodyCache::folded(int memo_no) const {
    const auto found = m_bodies.find(memo_no);
    return found == m_bodies.end() ? QStringView() : QStringView(found->second.folded);
}

std::size_t BodyCache::heldBytes() const {
    std::size_t bytes = 0;
    // Counts capacity, not length, since that is what the strings occupy.
    for (const auto& [memo_no, body] : m_bodies)
        bytes += std::size_t(body.folded.capacity()) * sizeof(QChar);
    return bytes;
}

} // namespace browse
