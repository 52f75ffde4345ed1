/*
 * Joins a memo's six fields into one byte string, usable as a lookup key.
 */
#include "store/record_key.h"

namespace store {

void append_key_field(QByteArray& key, const QByteArray& field) {
    // "ab", "c" gives "2:ab1:c", but "a", "bc" gives "1:a2:bc".
    key.append(QByteArray::number(field.size())).append(':').append(field);
}

QByteArray record_key(const MemoRecord& memo) {
    QByteArray key;
    append_key_field(key, memo.hiduke);
    append_key_field(key, memo.bunrui);
    append_key_field(key, memo.title);
    append_key_field(key, QByteArray::number(memo.memo_no));
    append_key_field(key, memo.kousin);
    append_key_field(key, memo.secret);
    return key;
}

} // namespace store
