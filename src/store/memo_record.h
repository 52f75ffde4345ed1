#pragma once

#include <QByteArray>

namespace store {

// One memo, its fields in the order of the lines of the memo index.
struct MemoRecord {
    QByteArray hiduke;
    QByteArray bunrui;
    QByteArray title;
    int memo_no = 0;
    QByteArray kousin;
    QByteArray secret;

    bool operator==(const MemoRecord&) const = default;
};

} // namespace store
