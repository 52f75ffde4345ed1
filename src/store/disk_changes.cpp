/*
 * Merges what changed on disk into the store in memory, three ways: the version this run last knew
 * is the base, the file's bytes are one side and the store's own lists the other. take_in_changes
 * walks a table whose rows tie a file to its known version and its merge function, and a file's
 * bytes become the known version once they are taken in. know_start_files belongs before the first
 * such call, since a file with no known version is merged as if it had started empty.
 */
#include "store/disk_changes.h"

#include "store/conflict_copies.h"
#include "store/loading.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "store/store_merge.h"

#include <QFileInfo>

#include <algorithm>

namespace store {

namespace {

// Parses into a store of its own, so the caller's stays untouched. Entry 0 is no memo and is kept
// from the merge; load_index must leave it in place for begin() + 1 to be valid.
MemoList memos_in(const QByteArray& bytes) {
    MemoStore read;
    load_index(read, bytes);
    return {read.memos.begin() + 1, read.memos.end()};
}

CategoryList categories_in(const QByteArray& bytes) {
    MemoStore read;
    load_bunrui(read, bytes);
    return {read.bunrui_list.begin() + 1, read.bunrui_list.end()};
}

KeywordList keywords_in(const QByteArray& bytes) {
    MemoStore read;
    load_kensaku(read, bytes);
    return read.keyword_history;
}

SettingsLines settings_of(const MemoStore& store) {
    return {store.reserved_lines, store.last_memo_no, store.settings};
}

SettingsLines settings_in(const QByteArray& bytes) {
    MemoStore read;
    load_ini(read, bytes);
    return settings_of(read);
}

// Each merge works on the file's contents: an unknown base counts as an empty file, so
// that what either side holds is kept.
unsigned merge_index_into(MemoStore& store, const QByteArray& base, const QByteArray& disk) {
    // A copy, taken before the store's list is rewritten; comparing the result with it tells
    // whether anything changed.
    const MemoList ours(store.memos.begin() + 1, store.memos.end());
    MemoList merged = merge_index(memos_in(base), memos_in(disk), ours);
    if (merged == ours)
        return NO_PART;
    // Puts a blank entry 0 back in front of the memos, which were merged without it.
    store.memos.assign(1, {});
    store.memos.insert(store.memos.end(), merged.begin(), merged.end());
    // A number the other side handed out is never handed out again here.
    for (const MemoRecord& memo : merged)
        if (memo.memo_no <= MEMO_NO_MAX)
            store.last_memo_no = std::max(store.last_memo_no, memo.memo_no);
    return INDEX_PART;
}

unsigned merge_bunrui_into(MemoStore& store, const QByteArray& base, const QByteArray& disk) {
    const CategoryList ours(store.bunrui_list.begin() + 1, store.bunrui_list.end());
    CategoryList merged = merge_bunrui(categories_in(base), categories_in(disk), ours);
    if (merged == ours)
        return NO_PART;
    store.bunrui_list.assign(1, {});
    store.bunrui_list.insert(store.bunrui_list.end(), merged.begin(), merged.end());
    return CATEGORIES_PART;
}

unsigned merge_kensaku_into(MemoStore& store, const QByteArray& base, const QByteArray& disk) {
    const KeywordList merged =
        merge_kensaku(keywords_in(base), keywords_in(disk), store.keyword_history);
    if (merged == store.keyword_history)
        return NO_PART;
    store.keyword_history = merged;
    return KEYWORDS_PART;
}

unsigned merge_ini_into(MemoStore& store, const QByteArray& base, const QByteArray& disk) {
    const SettingsLines ours = settings_of(store);
    const SettingsLines merged = merge_settings(settings_in(base), settings_in(disk), ours);
    if (merged == ours)
        return NO_PART;
    store.reserved_lines = merged.reserved_lines;
    store.last_memo_no = merged.last_memo_no;
    store.settings = merged.settings;
    return SETTINGS_PART;
}

unsigned fold_index_into(MemoStore& store, const QByteArray& disk) {
    return fold_index_copy(store, disk);
}

struct StoreFile {
    BookPart part;
    const char* name;
    std::optional<QByteArray> KnownFiles::*known;
    unsigned (*merge)(MemoStore&, const QByteArray& base, const QByteArray& disk);
    // For a version that did not grow from the known one; none where the merge does as well.
    unsigned (*fold)(MemoStore&, const QByteArray& disk);
};

// know_start_files pairs its list with these rows by position, so both must keep one order. The
// settings come first, so the index merge raises last_memo_no after merge_ini_into has set it.
constexpr StoreFile STORE_FILES[] = {
    {SETTINGS_PART, INI_FILE, &KnownFiles::ini, merge_ini_into, nullptr},
    {INDEX_PART, INDEX_FILE, &KnownFiles::index, merge_index_into, fold_index_into},
    {CATEGORIES_PART, BUNRUI_FILE, &KnownFiles::bunrui, merge_bunrui_into, fold_bunrui_copy},
    {KEYWORDS_PART, KENSAKU_FILE, &KnownFiles::kensaku, merge_kensaku_into, nullptr},
};

// The copy, if any, as which the engine moved this run's version aside: the file now holds
// the other machine's, grown from what both had before, not from the known version.
std::optional<ConflictCopy> set_aside(const MemoStore& store, const char* file,
                                      const QByteArray& known) {
    const QString name = QFileInfo(store_path(store, file)).fileName();
    for (const ConflictCopy& copy : find_conflict_copies(store)) {
        if (copy.of != name)
            continue;
        const WholeFile read = read_settled_copy(store, copy.path, copy.of);
        // Only equal bytes show that the copy is this run's version; one that cannot be read is
        // passed over and the next is tried.
        if (read.status == WholeFile::Status::Ok && read.bytes == known)
            return copy;
    }
    return std::nullopt;
}

} // namespace

TakeIn take_in_changes(MemoStore& store, unsigned parts) {
    TakeIn taken;
    for (const StoreFile& file : STORE_FILES) {
        if (!(parts & file.part))
            continue;
        const QString path = store_path(store, file.name);
        std::optional<QByteArray>& known = store.known.*file.known;
        WholeFile disk = read_store_file(store, file.name, known);
        // The known version stays, so the file is compared with it once it is back.
        if (disk.status == WholeFile::Status::Missing) {
            if (known)
                taken.missing.push_back(path);
            continue;
        }
        if (disk.status != WholeFile::Status::Ok) {
            taken.unreadable.push_back({path, disk.reason});
            continue;
        }
        // An empty optional equals no bytes, so a file not known yet is merged even when it is
        // empty.
        if (known == disk.bytes)
            continue;
        // With the version set aside, the known one would be a wrong base. Say this run saved memo
        // 8 and the engine then put the other machine's index in place: against the known version,
        // the missing 8 would read as deleted there.
        const std::optional<ConflictCopy> aside =
            file.fold && known ? set_aside(store, file.name, *known) : std::nullopt;
        if (aside) {
            // The memos this run holds go with the body copies of the engine's tag.
            if (file.part == INDEX_PART)
                tag_memos(store, *known, aside->tag);
            const unsigned folded = file.fold(store, disk.bytes);
            taken.changed |= folded;
            taken.folded |= folded;
        } else
            taken.changed |= file.merge(store, known.value_or(QByteArray()), disk.bytes);
        // Must come before the next line, which moves the bytes away. Both run even when the merge
        // changed nothing, so the same version is not merged again.
        remember_version(store, file.part, disk.bytes);
        known = std::move(disk.bytes);
    }
    // Both sides may have handed out one number, each to a memo of its own.
    if (taken.changed & INDEX_PART) {
        // Runs after the loop, when last_memo_no already reflects both the settings and the index.
        Parting parting = part_shared_numbers(store, MissingBodies::Wait);
        taken.parted = parting.changed;
        taken.waiting = parting.waiting;
        taken.failures = std::move(parting.failures);
        taken.unsure = std::move(parting.unsure);
    }
    // The bits add up over calls; nothing here clears them.
    store.taken_in |= taken.changed;
    return taken;
}

void know_start_files(MemoStore& store, const StartFiles& files) {
    const std::optional<QByteArray>* read[] = {&files.ini, &files.index, &files.bunrui,
                                               &files.kensaku};
    for (size_t i = 0; i < std::size(STORE_FILES); ++i) {
        std::optional<QByteArray>& known = store.known.*STORE_FILES[i].known;
        if (*read[i]) {
            known = *read[i];
        } else {
            // Made by this start-up, as the first run makes it.
            WholeFile made = read_store_file(store, STORE_FILES[i].name);
            // After a failed read the version stays as it was; if unknown, take_in_changes later
            // merges against an empty base.
            if (made.status == WholeFile::Status::Ok)
                known = std::move(made.bytes);
        }
        if (known)
            remember_version(store, STORE_FILES[i].part, *known);
    }
}

} // namespace store
