/*
 * Builds a full set of store contents in memory, writes it to disk and gives the bytes each file
 * must then hold. make_version derives everything but the folder from the variant. write_all saves
 * that data through the store's own operations, while expected_files renders the same data in
 * memory, keyed by path, so a test can compare a folder with either variant.
 */
#include "store_versions.h"

#include "store/limits.h"
#include "store/store_files.h"
#include "text/sjis.h"

namespace stress {

namespace {

QByteArray numbered(const char8_t* utf8, int n) {
    return text::sj(utf8) + QByteArray::number(n);
}

} // namespace

StoreVersion make_version(const QString& base_dir, int variant) {
    StoreVersion v;
    store::MemoStore& s = v.store;
    s.base_dir = base_dir;
    // One character against two, so the texts that carry the mark differ in length as well as
    // content between the variants.
    const char8_t* mark = variant == 0 ? u8"甲" : u8"乙乙";
    const int memos = 600 + 50 * variant;
    const int categories = 300 + 40 * variant;

    s.reserved_lines = {"kotav", "1.6"};
    for (int i = 0; i < store::SETTINGS_COUNT; ++i)
        s.settings[i] = numbered(mark, i);
    for (int i = 0; i < store::KENSAKU_COUNT; ++i)
        s.keyword_history[i] = numbered(mark, 100 + i);
    s.bunrui_list = {{}, store::all_categories()};
    // Index 0 is empty and index 1 holds the all-categories entry, so the numbered ones fill 2 to
    // categories.
    for (int i = 1; i < categories; ++i)
        s.bunrui_list.push_back(numbered(u8"分類", i) + text::sj(mark));
    // The category index stays among the numbered ones: with 300 categories memo 298 takes index
    // 300 and memo 299 wraps to 2. Days stay within 1 to 28.
    for (int i = 1; i <= memos; ++i) {
        s.memos.push_back({"2026/12/" + QByteArray::number(i % 28 + 1).rightJustified(2, '0'),
                           s.bunrui_list[i % (categories - 1) + 2],
                           numbered(u8"会議の議事録「表」", i) + text::sj(mark), i,
                           "26/12/20 10:00:" + QByteArray::number(i % 60).rightJustified(2, '0'),
                           i % 7 == 0 ? store::secret_mark() : QByteArray()});
    }
    s.last_memo_no = memos;
    v.placement = {0, 1000 + variant, 1200, 6975 + 15 * variant, 9450};
    for (int n = 1; n <= 4; ++n)
        v.bodies[n] =
            (numbered(u8"本文の行 ", n) + text::sj(mark) + "\r\n").repeated(900 + 100 * variant);
    return v;
}

std::map<QString, QByteArray> expected_files(const StoreVersion& version) {
    const store::MemoStore& s = version.store;
    std::map<QString, QByteArray> files{
        {store::store_path(s, store::INI_FILE), store::ini_bytes(s, version.placement)},
        {store::store_path(s, store::INDEX_FILE), store::index_bytes(s)},
        {store::store_path(s, store::BUNRUI_FILE), store::bunrui_bytes(s)},
        {store::store_path(s, store::KENSAKU_FILE), store::kensaku_bytes(s)},
    };
    // Each body already ends in CR LF and the file holds one more, so it closes with an empty
    // line.
    for (const auto& [memo_no, body] : version.bodies)
        files[store::body_path(s, memo_no)] = body + "\r\n";
    return files;
}

store::WriteResult write_all(const StoreVersion& version) {
    const store::MemoStore& s = version.store;
    store::WriteResult result = store::save_ini(s, version.placement);
    if (result.ok)
        result = store::save_index(s);
    if (result.ok)
        result = store::save_bunrui(s);
    if (result.ok)
        result = store::save_kensaku(s);
    // The result is tested before the first body too, so a failed save above skips them all and is
    // returned.
    for (auto body = version.bodies.begin(); result.ok && body != version.bodies.end(); ++body)
        result = store::write_body(s, body->first, body->second);
    return result;
}

} // namespace stress
