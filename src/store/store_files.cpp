/*
 * Turns the memo store into the bytes of its files and maps memo numbers to body files. The store
 * files are plain sequences of lines whose meaning depends on position alone, so each save first
 * looks for values that would add a line, and refuses the write if it finds one. Otherwise the
 * whole file is built in memory and handed to replace_file. Every path goes through store_path or
 * body_path, which prefer the name a file already has on disk over the standard one.
 */
#include "store/store_files.h"

#include "store/atomic_write.h"
#include "store/discard_file.h"
#include "store/folder_entries.h"
#include "store/lines.h"
#include "store/write_cause.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

// store_names maps a standard name to the one in use. Without an entry the standard name itself is
// used, so a file not there yet is created under it.
QString store_path(const MemoStore& store, const char* file) {
    const QString wanted = QString::fromLatin1(file);
    const auto found = store.store_names.find(wanted);
    return QDir(store.base_dir).filePath(found != store.store_names.end() ? found->second : wanted);
}

// Pads to seven digits, so 42 gives m0000042.txt; a longer number is written in full, not cut.
QString body_file_name(int memo_no) {
    return QStringLiteral("m%1.txt").arg(memo_no, 7, 10, QLatin1Char('0'));
}

// Two lookups by name settle the usual case without listing the folder. The listing is read when
// the lower-case name is absent or when both spellings answer.
QString body_path(const MemoStore& store, int memo_no) {
    const QDir folder(store_path(store, MEMO_DIR));
    const QString name = body_file_name(memo_no);
    // Most bodies go by their own name, and where the file system tells case apart the
    // upper-case name is then not there as well. One blind to case (FAT, exFAT) answers to
    // both, and a body written under the name asked for would take it: only the folder's
    // listing has the name the body really goes by.
    if (QFileInfo::exists(folder.filePath(name)) &&
        !QFileInfo::exists(folder.filePath(name.toUpper())))
        return folder.filePath(name);
    return folder.filePath(FolderEntries(folder.path()).actual(name));
}

QByteArray ini_bytes(const MemoStore& store, const WindowPlacement& placement) {
    QByteArray out;
    lines::appendText(out, store.reserved_lines[0]);
    lines::appendText(out, store.reserved_lines[1]);
    lines::appendNumber(out, store.last_memo_no);
    lines::appendNumber(out, placement.state);
    lines::appendNumber(out, placement.top);
    lines::appendNumber(out, placement.left);
    lines::appendNumber(out, placement.height);
    lines::appendNumber(out, placement.width);
    for (const QByteArray& entry : store.settings)
        lines::appendText(out, entry);
    return out;
}

QByteArray index_bytes(const MemoStore& store) {
    QByteArray out;
    for (int i = 1; i <= store.memo_count(); ++i) {
        const MemoRecord& memo = store.memos[i];
        lines::appendText(out, memo.hiduke);
        lines::appendText(out, memo.bunrui);
        lines::appendText(out, memo.title);
        lines::appendNumber(out, memo.memo_no);
        lines::appendText(out, memo.kousin);
        lines::appendText(out, memo.secret);
    }
    return out;
}

QByteArray bunrui_bytes(const MemoStore& store) {
    QByteArray out;
    for (int i = 1; i <= store.bunrui_count(); ++i)
        lines::appendText(out, store.bunrui_list[i]);
    return out;
}

QByteArray kensaku_bytes(const MemoStore& store) {
    QByteArray out;
    for (const QByteArray& keyword : store.keyword_history)
        lines::appendText(out, keyword);
    return out;
}

namespace {

// A CR LF inside a value would be read back as a line of its own and shift every line after
// it: the memo numbers would then be read from titles. A lone CR or LF stays inside its line
// when read, so a damaged file that holds one is still written back as it was read.
bool holds_line_break(const QByteArray& value) {
    return value.contains("\r\n");
}

QString line_break_reason(const QString& where) {
    return QStringLiteral("%1に改行(CR LF)が入っているため、保存しませんでした。").arg(where);
}

std::optional<QString> line_break_in_lines(const std::vector<const QByteArray*>& values,
                                           int first_line) {
    for (size_t i = 0; i < values.size(); ++i)
        if (holds_line_break(*values[i]))
            return line_break_reason(QStringLiteral("%1行目").arg(first_line + int(i)));
    return std::nullopt;
}

// The memo number is left out because it is written as a number and cannot hold a break. The first
// bad field ends the search, so the user hears of one at a time.
std::optional<QString> line_break_in_index(const MemoStore& store) {
    for (int i = 1; i <= store.memo_count(); ++i) {
        const MemoRecord& memo = store.memos[i];
        const std::pair<const QByteArray*, QString> fields[] = {
            {&memo.hiduke, QStringLiteral("日付")},
            {&memo.bunrui, QStringLiteral("分類")},
            {&memo.title, QStringLiteral("タイトル")},
            {&memo.kousin, QStringLiteral("更新日時")},
            {&memo.secret, QStringLiteral("SECRET の印")}};
        for (const auto& [value, name] : fields) {
            if (!holds_line_break(*value))
                continue;
            QString title = text::decode(memo.title);
            // The title may be the very value with the break. Each CR and LF becomes a space,
            // which keeps the message on one line.
            title.replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            // The title and field name go in with a single arg call: a title containing %3 would
            // otherwise be taken for a placeholder by the next call.
            return line_break_reason(
                QStringLiteral("%1件目のメモ「%2」の%3").arg(i).arg(title, name));
        }
    }
    return std::nullopt;
}

// With a line break found, the file on disk stays as it was and the reason goes back as the
// failure.
WriteResult replace_lines(const QString& path, const std::optional<QString>& line_break,
                          const QByteArray& bytes) {
    if (line_break)
        return WriteResult::failure(path, *line_break);
    return replace_file(path, bytes);
}

} // namespace

WriteResult save_ini(const MemoStore& store, const WindowPlacement& placement) {
    std::optional<QString> line_break =
        line_break_in_lines({&store.reserved_lines[0], &store.reserved_lines[1]}, 1);
    if (!line_break) {
        std::vector<const QByteArray*> entries;
        for (const QByteArray& entry : store.settings)
            entries.push_back(&entry);
        line_break = line_break_in_lines(entries, 9);
    }
    return replace_lines(store_path(store, INI_FILE), line_break, ini_bytes(store, placement));
}

WriteResult save_index(const MemoStore& store) {
    return replace_lines(store_path(store, INDEX_FILE), line_break_in_index(store),
                         index_bytes(store));
}

WriteResult save_bunrui(const MemoStore& store) {
    std::vector<const QByteArray*> entries;
    for (int i = 1; i <= store.bunrui_count(); ++i)
        entries.push_back(&store.bunrui_list[i]);
    return replace_lines(store_path(store, BUNRUI_FILE), line_break_in_lines(entries, 1),
                         bunrui_bytes(store));
}

WriteResult save_kensaku(const MemoStore& store) {
    std::vector<const QByteArray*> entries;
    for (const QByteArray& keyword : store.keyword_history)
        entries.push_back(&keyword);
    return replace_lines(store_path(store, KENSAKU_FILE), line_break_in_lines(entries, 1),
                         kensaku_bytes(store));
}

// The body gets a closing CR LF on disk that the caller does not pass in; create_body adds the
// same, so both ways give equal files.
WriteResult write_body(const MemoStore& store, int memo_no, const QByteArray& body) {
    return replace_file(body_path(store, memo_no), body + "\r\n");
}

// Unlike write_body, this never replaces: a name already in use comes back as taken.
BodyCreated create_body(const MemoStore& store, int memo_no, const QByteArray& body) {
    return create_new_file(body_path(store, memo_no), body + "\r\n");
}

WriteResult remove_body(const MemoStore& store, int memo_no) {
    return discard_file(body_path(store, memo_no));
}

// The limit applies to the bytes on disk, so the CR LF added when a body is written counts towards
// it.
BodyRead read_body(const MemoStore& store, int memo_no) {
    return read_regular_file(body_path(store, memo_no), BODY_MAX_BYTES);
}

// The same read without a limit, so TooLarge cannot come back.
BodyRead read_body_file(const MemoStore& store, int memo_no) {
    return read_regular_file(body_path(store, memo_no), std::nullopt);
}

QByteArray body_too_large_message(int memo_no) {
    return body_file_name(memo_no).toLatin1() + text::sj(u8"ファイルは３２ｋＢを越えています。");
}

// Encoded once, on the first call; the reference stays valid until the program ends.
const QByteArray& body_too_large_title() {
    static const QByteArray title = text::sj(u8"メモファイルのサイズを確認して下さい。");
    return title;
}

const QByteArray& file_not_found_message() {
    static const QByteArray message = text::sj(u8"ファイルが見つかりません");
    return message;
}

// Meant for a read whose status is Unreadable: for the other statuses read_regular_file leaves the
// reason empty.
QByteArray body_unreadable_message(const MemoStore& store, int memo_no, const BodyRead& read) {
    return text::encodeLossy(
        QStringLiteral("ファイル「%1」を読み込めませんでした。\r\n理由: %2")
            .arg(QDir::toNativeSeparators(body_path(store, memo_no)), read.reason));
}

} // namespace store
