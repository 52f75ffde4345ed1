/*
 * Writes a full store folder into a temporary directory. Each body goes to disk as its record is
 * made; the four store files are saved last, from the finished store.
 */
#include "memo_folder.h"

#include "store/limits.h"
#include "store/memo_store.h"
#include "store/store_files.h"
#include "text/sjis.h"

#include <QDir>

MemoFolder::MemoFolder() {
    store::MemoStore s;
    s.base_dir = m_dir.path();
    QDir(s.base_dir).mkdir(store::MEMO_DIR);
    s.bunrui_list = {{}, store::all_categories()};
    for (int i = 1; i < store::BUNRUI_MAX; ++i)
        s.bunrui_list.push_back(text::sj(u8"分類") + QByteArray::number(i));
    for (int i = 1; i < store::MEMO_MAX; ++i) {
        // i % 28 + 1 gives a day from 01 to 28. i % 50 + 2 gives index 2 to 51, past the empty
        // entry 0 and the all-categories entry 1: memo 50 gets index 2, the category numbered 1.
        store::MemoRecord memo{"2026/12/" + QByteArray::number(i % 28 + 1).rightJustified(2, '0'),
                               s.bunrui_list[i % 50 + 2],
                               text::sj(u8"会議の議事録と表計算のメモ ") + QByteArray::number(i),
                               i,
                               "26/12/20 10:" + QByteArray::number(i % 60).rightJustified(2, '0') +
                                   ":00",
                               i % 7 == 0 ? store::secret_mark() : QByteArray()};
        s.memos.push_back(memo);
        store::write_body(s, i, text::sj(u8"本文です。\r\n二行目。"));
    }
    s.last_memo_no = store::MEMO_MAX - 1;
    store::save_index(s);
    store::save_bunrui(s);
    store::save_kensaku(s);
    store::save_ini(s, {0, 1000, 1000, 6975, 9450});
}
