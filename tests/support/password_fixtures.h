#pragma once

#include "fake_window.h"
#include "store_dir.h"

#include <QByteArray>

namespace fake {

// The stored form of "abc", made once: hashing is slow on purpose.
const QByteArray& stored_abc();

// A program folder with two memos: row 1 "秘密のメモ" marked SECRET with body memo 1,
// row 2 "普通のメモ" unmarked with body memo 2; line 9 of the settings file is stored.
void write_secret_and_plain_memos(const StoreDir& dir, const QByteArray& stored);

QByteArray secret_body();
QByteArray plain_body();

// Line n (from 1) of a store file, without its CR LF.
QByteArray file_line(const StoreDir& dir, const QString& file, int n);

// What a user does in a password prompt: presses each key, then "OK".
void type_and_confirm(FakeWindow& prompt, const QByteArray& keys);

} // namespace fake
