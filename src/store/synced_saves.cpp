/*
 * Saves the store files through one shared routine, sync_file, which the four wrappers call with
 * their part, file name, known bytes and two callbacks. Disk changes are merged into the store
 * first, and the bytes are then built from the merged store and compared with those last known to
 * be on disk. A save can therefore change the store it is given as well as the file. Picking a new
 * memo number also looks at the disk, but works on a copy and saves nothing.
 */
#include "store/synced_saves.h"

#include "store/conflict_copies.h"
#include "store/disk_changes.h"
#include "store/loading.h"
#include "store/store_files.h"

#include <algorithm>
#include <functional>

namespace store {

namespace {

WriteResult not_read_now(const UnreadableFile& file) {
    return WriteResult::failure(
        file.path, QStringLiteral("今のファイルを読み込めなかったため、上書きしませんでした(%1)。"
                                  "ほかのプログラムが書き換えている途中のこともあります。"
                                  "少し待ってから、もう一度試してください。")
                       .arg(file.reason));
}

// The bytes are made after the merge, which may have changed what they hold.
WriteResult sync_file(MemoStore& store, BookPart part, const char* file,
                      std::optional<QByteArray> KnownFiles::*known,
                      const std::function<QByteArray()>& bytes_of,
                      const std::function<WriteResult()>& write) {
    const TakeIn taken = take_in_changes(store, part);
    // This return comes before any bytes are built, so the known bytes stay as they were.
    if (!taken.unreadable.empty())
        return not_read_now(taken.unreadable.front());
    // Gone while copies of it lie beside it, as rclone leaves a file both sides changed: it
    // is written again from them and this run together, never from this run alone.
    if (!taken.missing.empty())
        fold_copies_of(store, file);
    const QByteArray bytes = bytes_of();
    WriteResult result = WriteResult::success();
    // An empty known value equals no bytes, so it leads to a write too. A missing file is written
    // even when the bytes match. The known bytes move on only after a successful write, and must
    // be exactly what write put on disk, or the next comparison misleads.
    if (!taken.missing.empty() || store.known.*known != bytes) {
        result = write();
        if (result.ok) {
            store.known.*known = bytes;
            remember_version(store, part, bytes);
        }
    }
    // A failed write outranks failures from the merge; of those, only the first is reported, even
    // though the file itself was saved.
    if (result.ok && !taken.failures.empty())
        return taken.failures.front();
    return result;
}

} // namespace

WriteResult sync_ini(MemoStore& store, const WindowPlacement& placement) {
    return sync_file(
        store, SETTINGS_PART, INI_FILE, &KnownFiles::ini,
        [&] { return ini_bytes(store, placement); }, [&] { return save_ini(store, placement); });
}

WriteResult sync_index(MemoStore& store) {
    return sync_file(
        store, INDEX_PART, INDEX_FILE, &KnownFiles::index, [&] { return index_bytes(store); },
        [&] { return save_index(store); });
}

WriteResult sync_bunrui(MemoStore& store) {
    return sync_file(
        store, CATEGORIES_PART, BUNRUI_FILE, &KnownFiles::bunrui,
        [&] { return bunrui_bytes(store); }, [&] { return save_bunrui(store); });
}

WriteResult sync_kensaku(MemoStore& store) {
    return sync_file(
        store, KEYWORDS_PART, KENSAKU_FILE, &KnownFiles::kensaku,
        [&] { return kensaku_bytes(store); }, [&] { return save_kensaku(store); });
}

std::vector<WriteResult> sync_all(MemoStore& store, const WindowPlacement& placement,
                                  KeywordHistory keywords) {
    std::vector<WriteResult> failures;
    const auto save = [&](WriteResult result) {
        if (!result.ok)
            failures.push_back(std::move(result));
    };
    save(sync_ini(store, placement));
    save(sync_index(store));
    save(sync_bunrui(store));
    if (keywords == KeywordHistory::Saved)
        save(sync_kensaku(store));
    return failures;
}

int free_memo_no_everywhere(const MemoStore& store) {
    // The copy takes the raised counter, so nothing is reserved: asking twice with store and disk
    // unchanged gives the same number.
    MemoStore seen = store;
    const auto raise = [&](int memo_no) {
        // With 12 here, 15 from the index and 14 from the settings, seen ends at 15. A number
        // above MEMO_NO_MAX is ignored, not clamped.
        if (memo_no <= MEMO_NO_MAX)
            seen.last_memo_no = std::max(seen.last_memo_no, memo_no);
    };
    if (const WholeFile index = read_store_file(store, INDEX_FILE);
        index.status == WholeFile::Status::Ok) {
        // Loaded into a blank store so that the disk's memos do not mix with this run's; only the
        // counter is carried over.
        MemoStore on_disk;
        load_index(on_disk, index.bytes);
        raise(on_disk.last_memo_no);
    }
    // A file that is missing or unreadable adds nothing, and the number is then chosen from what
    // remains.
    if (const WholeFile ini = read_store_file(store, INI_FILE);
        ini.status == WholeFile::Status::Ok) {
        MemoStore on_disk;
        load_ini(on_disk, ini.bytes);
        raise(on_disk.last_memo_no);
    }
    return next_free_memo_no(seen);
}

} // namespace store
