#pragma once

#include "store/memo_store.h"
#include "store/new_files.h"
#include "store/regular_file.h"
#include "store/window_placement.h"
#include "store/write_result.h"

#include <QByteArray>
#include <QString>

// The store files: their names, their writers and the body files.
namespace store {

inline constexpr const char* INI_FILE = "kotav.ini";
inline constexpr const char* INDEX_FILE = "kotav.dat";
inline constexpr const char* BUNRUI_FILE = "bunrui.dat";
inline constexpr const char* KENSAKU_FILE = "kensaku.dat";
inline constexpr const char* MEMO_DIR = "memo";

// Under the name the file goes by in base_dir (see store_names).
QString store_path(const MemoStore& store, const char* file);
// "m0000012.txt"
QString body_file_name(int memo_no);
// The body file in the memo folder, by its own name or else by a name differing only in
// case, as the folder holds it also where the file system is blind to case; a body not yet
// written gets its own name.
QString body_path(const MemoStore& store, int memo_no);

// The bytes each writer puts into its file.
QByteArray ini_bytes(const MemoStore& store, const WindowPlacement& placement);
QByteArray index_bytes(const MemoStore& store);
QByteArray bunrui_bytes(const MemoStore& store);
QByteArray kensaku_bytes(const MemoStore& store);

WriteResult save_ini(const MemoStore& store, const WindowPlacement& placement);
WriteResult save_index(const MemoStore& store);
WriteResult save_bunrui(const MemoStore& store);
WriteResult save_kensaku(const MemoStore& store);
WriteResult write_body(const MemoStore& store, int memo_no, const QByteArray& body);
// The body of a memo number just handed out. A file already there under that name (or one
// differing only in case), from a memo an old index lost or copied in, is never replaced:
// taken is then set and nothing is written.
using BodyCreated = FileCreated;
BodyCreated create_body(const MemoStore& store, int memo_no, const QByteArray& body);
// The body file goes to the user's trash, or is deleted where no trash can take it; one that
// is already gone counts as removed.
WriteResult remove_body(const MemoStore& store, int memo_no);

// The bytes of a body file as they stand; text::body_text makes them the body's text.
using BodyRead = RegularFileRead;
// Bodies over BODY_MAX_BYTES are refused, and no more than one byte over is read.
BodyRead read_body(const MemoStore& store, int memo_no);
// The whole body file, whatever its size.
BodyRead read_body_file(const MemoStore& store, int memo_no);

// "m0000012.txtファイルは３２ｋＢを越えています。" and its title.
QByteArray body_too_large_message(int memo_no);
const QByteArray& body_too_large_title();
const QByteArray& file_not_found_message();
// For a body file that is there but is no regular file or cannot be read, with the reason.
QByteArray body_unreadable_message(const MemoStore& store, int memo_no, const BodyRead& read);

} // namespace store
