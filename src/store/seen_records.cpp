/*
 * Remembers what this run has seen of the index and category list, and which bodies it wrote, to
 * answer later whether a record, version or body is already known. Versions are queued as raw
 * bytes and parsed only when a record is asked for or the queue is full. Memos are looked up by
 * record_key, so a memo with any field changed counts as another one.
 */
#include "store/seen_records.h"

#include "store/book_parts.h"
#include "store/loading.h"
#include "store/memo_store.h"
#include "store/record_key.h"

namespace store {

namespace {

// Many versions between two copies would hold the same bytes many times over.
constexpr size_t VERSIONS_KEPT = 8;

// Moves the queued versions into the sets of memo keys and category names.
void read_versions(SeenRecords& seen) {
    for (const QByteArray& bytes : seen.index_versions) {
        // A scratch store takes the load, so the live store's memos and counter stay untouched.
        MemoStore read;
        load_index(read, bytes);
        for (int i = 1; i <= read.memo_count(); ++i)
            seen.memos.insert(record_key(read.memos[i]));
    }
    // Emptied once parsed, so a later question does not read the same bytes again.
    seen.index_versions.clear();
    for (const QByteArray& bytes : seen.bunrui_versions) {
        MemoStore read;
        load_bunrui(read, bytes);
        for (int i = 1; i <= read.bunrui_count(); ++i)
            seen.categories.insert(read.bunrui_list[i]);
    }
    seen.bunrui_versions.clear();
}

} // namespace

void remember_version(MemoStore& store, unsigned part, const QByteArray& bytes) {
    std::vector<QByteArray>* versions = part == INDEX_PART        ? &store.seen.index_versions
                                        : part == CATEGORIES_PART ? &store.seen.bunrui_versions
                                                                  : nullptr;
    if (!versions)
        return;
    // The part keeps an index and a category list of the same bytes apart.
    if (!store.seen.versions.insert(qHash(bytes, part)).second)
        return;
    versions->push_back(bytes);
    // The eighth queued version of either part has both queues parsed.
    if (versions->size() >= VERSIONS_KEPT)
        read_versions(store.seen);
}

bool seen_version(const MemoStore& store, unsigned part, const QByteArray& bytes) {
    // The part has to seed the hash just as in remember_version, or nothing would match.
    return store.seen.versions.count(qHash(bytes, part)) > 0;
}

bool seen_memo(MemoStore& store, const MemoRecord& memo) {
    // Queued versions are taken in first, else a memo seen only in one of them would be missed.
    read_versions(store.seen);
    return store.seen.memos.count(record_key(memo)) > 0;
}

bool seen_category(MemoStore& store, const QByteArray& category) {
    read_versions(store.seen);
    return store.seen.categories.count(category) > 0;
}

void tag_memos(MemoStore& store, const QByteArray& index_bytes, const QString& tag) {
    MemoStore read;
    load_index(read, index_bytes);
    for (int i = 1; i <= read.memo_count(); ++i) {
        const auto [it, added] = store.seen.tags.emplace(record_key(read.memos[i]), tag);
        // A key met under two different tags gets an empty one, so memo_tag answers the same as
        // for an unknown memo. Tags "A", then "B", then "A" still end empty, as emplace never
        // replaces an entry.
        if (!added && it->second != tag)
            it->second.clear();
    }
}

void note_gone_there(MemoStore& store, const MemoRecord& memo) {
    store.seen.gone_there.insert(record_key(memo));
}

bool noted_gone_there(const MemoStore& store, const MemoRecord& memo) {
    return store.seen.gone_there.count(record_key(memo)) > 0;
}

void remember_body(MemoStore& store, const MemoRecord& memo, const QByteArray& body) {
    // The file holds the text and a line end, as write_body and create_body write it.
    const size_t hash = qHash(body + "\r\n");
    // Under the record only the latest body counts, while under the number every hash is kept:
    // after bodies X and Y for one unchanged record, wrote_body knows Y alone and wrote_under
    // knows both.
    store.seen.written_bodies[record_key(memo)] = hash;
    store.seen.written_numbers[memo.memo_no].insert(hash);
}

bool wrote_under(const MemoStore& store, int memo_no, const QByteArray& bytes) {
    const auto it = store.seen.written_numbers.find(memo_no);
    return it != store.seen.written_numbers.end() && it->second.count(qHash(bytes)) > 0;
}

bool wrote_body(const MemoStore& store, const MemoRecord& memo, const QByteArray& bytes) {
    const auto it = store.seen.written_bodies.find(record_key(memo));
    return it != store.seen.written_bodies.end() && it->second == qHash(bytes);
}

QString memo_tag(const MemoStore& store, const MemoRecord& memo) {
    const auto it = store.seen.tags.find(record_key(memo));
    return it == store.seen.tags.end() ? QString() : it->second;
}

} // namespace store
