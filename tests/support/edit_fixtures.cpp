/*
 * Builds memo folders for tests and reads back what a window shows. Index text is made record by
 * record and written with the categories and bodies; grid rows and combo entries come back as byte
 * arrays to compare.
 */
#include "edit_fixtures.h"

#include "text/sjis.h"

namespace fake {

QByteArray index_record(const QByteArray& hiduke, const QByteArray& bunrui, const QByteArray& title,
                        int memo_no, const QByteArray& kousin, const QByteArray& secret) {
    // The number has a blank on each side, 12 giving " 12 ".
    return crlf({hiduke, bunrui, title, ' ' + QByteArray::number(memo_no) + ' ', kousin, secret});
}

QByteArray numbered_memos(int count) {
    QByteArray index;
    // Every record has memo number 0, so loading them leaves the memo counter at 0.
    for (int i = 1; i <= count; ++i)
        index += index_record("2026/01/01", text::sj(u8"仕事"), QByteArray::number(i), 0,
                              "26/01/01 00:00:00");
    return index;
}

void write_memo_folder(const StoreDir& dir, const QByteArray& index,
                       std::initializer_list<QByteArray> categories,
                       std::initializer_list<std::pair<int, QByteArray>> bodies) {
    dir.write("kotav.dat", index);
    dir.write("bunrui.dat", crlf(categories));
    // The number is padded with zeros to seven digits: memo 12 goes to memo/m0000012.txt.
    for (const auto& [memo_no, body] : bodies)
        dir.write(QStringLiteral("memo/m%1.txt").arg(memo_no, 7, 10, QLatin1Char('0')),
                  body + "\r\n");
}

std::vector<QByteArray> listed_rows(FakeWindow& main) {
    std::vector<QByteArray> rows;
    // Rows count from 1, so the last is the row count itself.
    for (int r = 1; r <= main.gridRowCount("Grid1"); ++r)
        rows.push_back(main.gridCell("Grid1", r, 0) + '|' + main.gridCell("Grid1", r, 1) + '|' +
                       main.gridCell("Grid1", r, 2));
    return rows;
}

std::vector<QByteArray> combo_items(const FakeWindow& window, const char* control) {
    std::vector<QByteArray> items;
    for (int i = 0; i < window.itemCount(control); ++i)
        items.push_back(window.itemText(control, i));
    return items;
}

} // namespace fake
