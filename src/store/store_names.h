#pragma once

#include "store/memo_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The names the store files and the memo folder really have in base_dir.
namespace store {

// Names in base_dir that differ only in case: used is read and written, the others are
// left alone.
struct NameClash {
    QString used;
    QStringList passed_over;
};

// Lists base_dir once and keeps in store the name each store file and the memo folder goes
// by there. Answers every name that another one shadows.
std::vector<NameClash> find_store_names(MemoStore& store);

// Tells the user which names are used, so that memos copied in under a shadowed name do
// not seem lost.
QByteArray name_clash_message(const QString& base_dir, const std::vector<NameClash>& clashes);

} // namespace store
