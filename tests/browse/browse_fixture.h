#pragma once

#include "support/fake_app.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QByteArray>

#include <utility>
#include <vector>

namespace browse_test {

struct Memo {
    Memo(QByteArray bunrui_, QByteArray title_, int memo_no_ = 0, QByteArray secret_ = {},
         QByteArray hiduke_ = "2026/01/02", QByteArray kousin_ = "26/01/02 10:00:00")
        : bunrui(std::move(bunrui_)), title(std::move(title_)), memo_no(memo_no_),
          secret(std::move(secret_)), hiduke(std::move(hiduke_)), kousin(std::move(kousin_)) {}

    QByteArray bunrui;
    QByteArray title;
    int memo_no;
    QByteArray secret;
    QByteArray hiduke;
    QByteArray kousin;
};

// The memo index holding the memos in this order.
inline QByteArray index_file(const std::vector<Memo>& memos) {
    QByteArray bytes;
    for (const Memo& m : memos)
        bytes += fake::crlf({m.hiduke, m.bunrui, m.title, " " + QByteArray::number(m.memo_no) + " ",
                             m.kousin, m.secret});
    return bytes;
}

// A program folder with these memos and "全部" followed by the categories.
inline void write_store(const fake::StoreDir& dir, const std::vector<Memo>& memos,
                        const std::vector<QByteArray>& categories) {
    dir.write("kotav.dat", index_file(memos));
    QByteArray bunrui = text::sj(u8"全部") + "\r\n";
    for (const QByteArray& category : categories)
        bunrui += category + "\r\n";
    dir.write("bunrui.dat", bunrui);
}

// The titles the memo list shows, top to bottom.
inline std::vector<QByteArray> listed_titles(const fake::FakeWindow& main) {
    std::vector<QByteArray> titles;
    for (int row = 1; row <= main.gridRowCount("Grid1"); ++row)
        titles.push_back(main.gridCell("Grid1", row, 2));
    return titles;
}

} // namespace browse_test
