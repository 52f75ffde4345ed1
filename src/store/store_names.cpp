/*
 * Looks up the name each store file and the memo folder really goes by, keeps it in the store, and
 * turns the clashes found into a message. The user sees a clash only if the caller passes the
 * result of the first step to the second.
 */
#include "store/store_names.h"

#include "store/folder_entries.h"
#include "store/store_files.h"
#include "text/sjis.h"

#include <QDir>

namespace store {

std::vector<NameClash> find_store_names(MemoStore& store) {
    const FolderEntries base(store.base_dir);
    std::vector<NameClash> clashes;
    const auto find = [&](const char* file, FolderEntries::Kind kind) {
        const QString wanted = QString::fromLatin1(file);
        const QString used = base.actual(wanted, kind);
        // Kept under the fixed name, clash or not, so a later call replaces what an earlier one
        // found.
        store.store_names[wanted] = used;
        if (QStringList others = base.passed_over(wanted, kind); !others.isEmpty())
            clashes.push_back({used, std::move(others)});
    };
    for (const char* file : {INI_FILE, INDEX_FILE, BUNRUI_FILE, KENSAKU_FILE})
        find(file, FolderEntries::Kind::File);
    find(MEMO_DIR, FolderEntries::Kind::Folder);
    return clashes;
}

QByteArray name_clash_message(const QString& base_dir, const std::vector<NameClash>& clashes) {
    QString message =
        QStringLiteral("フォルダ「%1」に、大文字と小文字だけが違う名前が並んでいます。")
            .arg(QDir::toNativeSeparators(base_dir));
    // One arg call fills in both names, so a file name that itself holds "%2" is not substituted
    // again.
    for (const NameClash& clash : clashes)
        message += QStringLiteral("\r\n「%1」を使い、「%2」は読みも書きもしません。")
                       .arg(clash.used, clash.passed_over.join(QStringLiteral("」と「")));
    message += QStringLiteral("\r\nもう一方を使うときは、【綴り丸】を終了してから、"
                              "使わないほうを別のフォルダへ移してください。");
    return text::encodeLossy(message);
}

} // namespace store
