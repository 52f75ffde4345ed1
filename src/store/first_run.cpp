/*
 * Fills the store with its first contents table by table, and for the index, categories and
 * keywords saves the matching file at once; the settings are only set in memory. Where both are
 * made, the settings go before the index, because they put last_memo_no back to 0 and the welcome
 * memo's number is counted up from it.
 */
#include "store/first_run.h"

#include "store/store_files.h"
#include "text/sjis.h"

namespace store {

namespace {

QByteArray welcome_body() {
    return text::sj(u8"【綴り丸】をご利用いただき、ありがとうございます。\r\n"
                    u8"\r\n"
                    u8"「新規」で新しいメモを書き、「訂正」で直します。\r\n"
                    u8"「ﾒﾓ編集」を押すと、メモの本文をテキストエディタで開きます。\r\n"
                    u8"メモは、このプログラムと同じフォルダにあるファイルに保存されます。");
}

} // namespace

void set_first_run_settings(MemoStore& store) {
    store.reserved_lines = {QByteArray("kotav"), QByteArray("1.6")};
    store.last_memo_no = 0;
    store.settings[0] = "spare0";
    store.settings[1].clear();
    for (int i = 2; i < SETTINGS_COUNT; ++i)
        store.settings[i] = "spare" + QByteArray::number(i);
}

WriteResult create_first_run_index(MemoStore& store, const QByteArray& today) {
    MemoRecord memo;
    memo.hiduke = today;
    memo.bunrui = text::sj(u8"作者より");
    memo.title = text::sj(u8"【綴り丸】ご利用のお礼");
    // Bodies left in the memo folder by the lost index keep their numbers; the welcome takes
    // the next free one, and goes without a body once no number is left.
    WriteResult body = WriteResult::success();
    // With bodies 1 and 2 already there, the counter steps to 3 and stays there. A write that
    // fails for another reason ends the search, leaving memo_no at 0.
    while (store.last_memo_no < MEMO_NO_MAX) {
        const BodyCreated created = create_body(store, ++store.last_memo_no, welcome_body());
        if (created.taken)
            continue;
        body = created.write;
        if (body.ok)
            memo.memo_no = store.last_memo_no;
        break;
    }
    store.memos.assign(1, {});
    store.memos.push_back(memo);
    const WriteResult index = save_index(store);
    // A failed index save outranks a failed body, which leaves the welcome listed without one.
    return index.ok ? body : index;
}

WriteResult create_first_run_bunrui(MemoStore& store) {
    store.bunrui_list = {QByteArray(), all_categories(), text::sj(u8"作者より")};
    return save_bunrui(store);
}

WriteResult create_first_run_kensaku(MemoStore& store) {
    store.keyword_history.fill(QByteArray());
    return save_kensaku(store);
}

} // namespace store
