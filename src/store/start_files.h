#pragma once

#include "store/memo_store.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Everything start-up reads, read before anything is written: a store file that exists but
// cannot be read must stop the start, not be taken for missing and created over.
namespace store {

struct UnreadableFile {
    QString path;
    QString reason;
};

struct StartFiles {
    // Each store file's bytes; nothing when it does not exist yet.
    std::optional<QByteArray> ini;
    std::optional<QByteArray> index;
    std::optional<QByteArray> bunrui;
    std::optional<QByteArray> kensaku;
    // The store files and the memo folder that exist but could not be read.
    std::vector<UnreadableFile> unreadable;
};

// Under the names find_store_names found.
StartFiles read_start_files(const MemoStore& store);

// Names each file and its reason, and says that the program ends without writing.
QByteArray unreadable_message(const std::vector<UnreadableFile>& unreadable);

} // namespace store
