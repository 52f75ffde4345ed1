/*
 * Collects the raw bytes of the store files, checks the memo folder, and words the message for
 * what could not be read. A missing file and an unreadable one both leave their optional empty;
 * only the unreadable one is also listed, so the list must be looked at before an empty optional
 * is taken for a new file.
 */
#include "store/start_files.h"

#include "store/loading.h"
#include "store/store_files.h"
#include "store/whole_file.h"
#include "text/sjis.h"

#include <QDir>

namespace store {

StartFiles read_start_files(const MemoStore& store) {
    StartFiles files;
    const auto read = [&](const char* name, std::optional<QByteArray>& bytes) {
        WholeFile file = read_store_file(store, name);
        if (file.status == WholeFile::Status::Ok)
            bytes = std::move(file.bytes);
        else if (file.status == WholeFile::Status::Unreadable)
            files.unreadable.push_back({store_path(store, name), file.reason});
    };
    read(INI_FILE, files.ini);
    read(INDEX_FILE, files.index);
    read(BUNRUI_FILE, files.bunrui);
    read(KENSAKU_FILE, files.kensaku);
    const QString memo_dir = store_path(store, MEMO_DIR);
    // The folder has no bytes to keep, and a missing one is passed over like a missing file.
    if (const WholeFile folder = check_folder(memo_dir);
        folder.status == WholeFile::Status::Unreadable)
        files.unreadable.push_back({memo_dir, folder.reason});
    return files;
}

QByteArray unreadable_message(const std::vector<UnreadableFile>& unreadable) {
    QString message =
        QStringLiteral("読み込めないファイルがあるため、【綴り丸】を起動できません。");
    for (const UnreadableFile& file : unreadable)
        message +=
            QStringLiteral("\r\n「%1」: %2").arg(QDir::toNativeSeparators(file.path), file.reason);
    message += QStringLiteral("\r\n何も書き込まずに終了します。ファイルの権限などを確かめてから、"
                              "もう一度起動してください。");
    return text::encodeLossy(message);
}

} // namespace store
