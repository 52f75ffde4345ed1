#pragma once

#include "store/memo_record.h"

#include <QByteArray>

namespace store {

// Appends the field with its length before it, so that no two runs of fields make one key.
void append_key_field(QByteArray& key, const QByteArray& field);

// Every line of the record: two records share a key only where they are alike.
QByteArray record_key(const MemoRecord& memo);

} // namespace store
