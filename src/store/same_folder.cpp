/*
 * Keeps the ids of the two book folders from start-up and compares them with what stands under the
 * same paths when a file is to be written.
 */
#include "store/same_folder.h"

#include "store/store_files.h"

#include <QDir>

namespace store {

namespace {

bool still_there(const std::optional<FolderId>& found, const QString& path) {
    // A folder that had no id at start-up counts as still there, so its absence then does not
    // block writing.
    return !found || folder_id(path) == found;
}

} // namespace

void note_book_folders(MemoStore& store) {
    store.folders.base = folder_id(store.base_dir);
    store.folders.memo = folder_id(store_path(store, MEMO_DIR));
}

std::optional<WriteResult> folder_gone(const MemoStore& store, const QString& file) {
    QString gone;
    // The base folder is tested first, so when both are gone the message names that one.
    if (!still_there(store.folders.base, store.base_dir))
        gone = store.base_dir;
    else if (const QString memo = store_path(store, MEMO_DIR);
             !still_there(store.folders.memo, memo))
        gone = memo;
    else
        return std::nullopt;
    return WriteResult::failure(
        file, QStringLiteral("フォルダ「%1」に届かなくなったため、保存しませんでした。"
                             "ネットワークの共有が切れたか、USBメモリが抜かれたのかもしれません。"
                             "つなぎ直してから、もう一度試してください")
                  .arg(QDir::toNativeSeparators(gone)));
}

} // namespace store
