#include "store/store_files.h"

#include "store/atomic_write.h"
#include "store/folder_entries.h"
#include "store/lines.h"
#include "store/trash.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

QString store_path(const MemoStore& store, const char* file) {
    const QString wanted = QString::fromLatin1(file);
    const auto found = store.store_names.find(wanted);
    return QDir(store.base_dir).filePath(found != store.store_names.end() ? found->second : wanted);
}

QString body_file_name(int memo_no) {
    return QStringLiteral("m%1.txt").arg(memo_no, 7, 10, QLatin1Char('0'));
}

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

WriteResult save_ini(const MemoStore& store, const WindowPlacement& placement) {
    return replace_file(store_path(store, INI_FILE), ini_bytes(store, placement));
}

WriteResult save_index(const MemoStore& store) {
    return replace_file(store_path(store, INDEX_FILE), index_bytes(store));
}

WriteResult save_bunrui(const MemoStore& store) {
    return replace_file(store_path(store, BUNRUI_FILE), bunrui_bytes(store));
}

WriteResult save_kensaku(const MemoStore& store) {
    return replace_file(store_path(store, KENSAKU_FILE), kensaku_bytes(store));
}

WriteResult write_body(const MemoStore& store, int memo_no, const QByteArray& body) {
    return replace_file(body_path(store, memo_no), body + "\r\n");
}

WriteResult remove_body(const MemoStore& store, int memo_no) {
    QFile file(body_path(store, memo_no));
    if (!file.exists())
        return WriteResult::success();
    // Only a plain file goes to the trash: a folder of that name is no body of ours.
    if ((QFileInfo(file).isFile() && move_to_trash(file.fileName())) || file.remove())
        return WriteResult::success();
    return WriteResult::failure(file.fileName(), file.errorString());
}

BodyRead read_body(const MemoStore& store, int memo_no) {
    QFile file(body_path(store, memo_no));
    if (!file.open(QIODevice::ReadOnly))
        return {BodyRead::Status::Missing, {}};
    if (file.size() > BODY_MAX_BYTES)
        return {BodyRead::Status::TooLarge, {}};
    QByteArray body = file.readAll();
    if (body.endsWith("\r\n"))
        body.chop(2);
    return {BodyRead::Status::Ok, body};
}

std::optional<QByteArray> read_body_file(const MemoStore& store, int memo_no) {
    QFile file(body_path(store, memo_no));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray body_too_large_message(int memo_no) {
    return body_file_name(memo_no).toLatin1() + text::sj(u8"ファイルは３２ｋＢを越えています。");
}

const QByteArray& body_too_large_title() {
    static const QByteArray title = text::sj(u8"メモファイルのサイズを確認して下さい。");
    return title;
}

const QByteArray& file_not_found_message() {
    static const QByteArray message = text::sj(u8"ファイルが見つかりません");
    return message;
}

} // namespace store
