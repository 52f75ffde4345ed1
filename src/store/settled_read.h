#pragma once

#include "store/memo_store.h"
#include "store/regular_file.h"
#include "store/whole_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file another machine may be replacing. A network share's cache can hand out
// the new file cut at the size the old one had, and a cut file must never be taken for the
// whole: it would be merged, and written back without what the cut lost.
namespace store {

// How each store file ends when it is whole.
enum class StoreForm {
    Settings,   // 18 lines
    Index,      // six lines a memo, or nothing
    Categories, // at least the first line
    Keywords,   // 20 lines
};

StoreForm form_of(const char* store_file);
bool ends_whole(const QByteArray& bytes, StoreForm form);

// A store file read as it stands: on a share it is read until two reads in a row agree.
// Bytes that are the known version are that version. Other bytes that do not end as the
// form ends are read again a moment later, and taken as they are only once they stay the
// same: a damaged file is what it is, one still on its way is unreadable just now.
WholeFile read_settled(const MemoStore& store, const QString& path, StoreForm form,
                       const std::optional<QByteArray>& known = std::nullopt);

// A body file, read until two reads in a row agree on a share; bodies have no form of
// their own to tell a cut by.
RegularFileRead read_settled_body(const MemoStore& store, const QString& path,
                                  std::optional<qint64> limit);

// A conflict copy, or a body file read whole: a copy of a store file as read_settled reads
// that file (of names the original), anything else as read_settled_body does.
WholeFile read_settled_copy(const MemoStore& store, const QString& path, const QString& of);

// The reason given for a file that is not whole just now.
QString not_whole_reason();

} // namespace store
