#pragma once

#include "store/memo_record.h"

#include <QByteArray>
#include <QHashFunctions>

#include <QString>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace store {

struct MemoStore;

// Every memo and category this run has read from its store file or written to it. A conflict
// copy's record among them is one the other machine left as this run knew it: where the book
// no longer holds it, this side removed or changed it since.
struct SeenRecords {
    // Versions of the index and the categories not looked through yet: the bytes are shared
    // with the known versions, and only a conflict copy needs them read.
    std::vector<QByteArray> index_versions;
    std::vector<QByteArray> bunrui_versions;
    std::unordered_set<QByteArray> memos;
    std::unordered_set<QByteArray> categories;
    // Hashes of every version of the index and the categories this run read or wrote.
    std::unordered_set<size_t> versions;
    // The engine's tag (see CopyName) of the conflict copy of the index each memo came in,
    // empty where two copies of different tags held it.
    std::unordered_map<QByteArray, QString> tags;
    // Hashes of the body this run wrote for each memo, by the memo as it was saved, and of
    // every body it wrote under each number.
    std::unordered_map<QByteArray, size_t> written_bodies;
    std::unordered_map<int, std::unordered_set<size_t>> written_numbers;
    // Memos a conflict copy lacked while their bodies were still here: an engine may remove
    // a body after it brought the index (see drop_deleted_there).
    std::unordered_set<QByteArray> gone_there;
};

// Notes a version of a store file this run read or wrote; part is its BookPart bit. Only the
// index and the categories are kept.
void remember_version(MemoStore& store, unsigned part, const QByteArray& bytes);

// Whether this run read or wrote these very bytes as the index or the categories: a conflict
// copy of such a version is this run's own, set aside by the engine, and tells nothing new.
bool seen_version(const MemoStore& store, unsigned part, const QByteArray& bytes);
bool seen_memo(MemoStore& store, const MemoRecord& memo);

// Notes the tag of a conflict copy of the index for each memo it holds.
void tag_memos(MemoStore& store, const QByteArray& index_bytes, const QString& tag);
// The tag of the one copy that held the memo as it stands, or nothing.
QString memo_tag(const MemoStore& store, const MemoRecord& memo);

void note_gone_there(MemoStore& store, const MemoRecord& memo);
bool noted_gone_there(const MemoStore& store, const MemoRecord& memo);

// Notes the body text this run wrote for the memo as it is saved.
void remember_body(MemoStore& store, const MemoRecord& memo, const QByteArray& body);
// Whether a body file's bytes are the body this run wrote for the memo as it stands.
bool wrote_body(const MemoStore& store, const MemoRecord& memo, const QByteArray& bytes);
// Whether they are a body this run wrote under the number at some time.
bool wrote_under(const MemoStore& store, int memo_no, const QByteArray& bytes);
bool seen_category(MemoStore& store, const QByteArray& category);

} // namespace store
