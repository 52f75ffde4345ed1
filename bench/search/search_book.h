#pragma once

#include "store/memo_store.h"

#include <QTemporaryDir>

// A program folder of 999 memos whose bodies are mixed Japanese text of about body_bytes
// bytes of Shift-JIS each, with the store loaded as start-up leaves it.
class SearchBook final {
public:
    explicit SearchBook(int body_bytes);
    QString path() const { return m_dir.path(); }
    store::MemoStore& store() { return m_store; }
    // The bytes of all body files together.
    qint64 bodyBytes() const { return m_bodyBytes; }

private:
    QTemporaryDir m_dir;
    store::MemoStore m_store;
    qint64 m_bodyBytes = 0;
};
