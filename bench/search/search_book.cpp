/*
 * Builds a temporary memo folder from randomly picked words, writing each body to disk while its
 * record goes into the in-memory store. The generator's seed is fixed, so the same body size gives
 * the same text on every run of a build.
 */
#include "search_book.h"

#include "store/limits.h"
#include "store/store_files.h"
#include "text/sjis.h"

#include <QDir>

#include <array>
#include <random>

namespace {

// Words of a memo book: kanji, kana of both kinds, half-width kana, letters and digits.
const std::array<const char8_t*, 40> kWords = {
    u8"今日は", u8"会議",     u8"の",       u8"議事録",     u8"を",       u8"まとめました。",
    u8"来週",   u8"までに",   u8"見積もり", u8"を送る",     u8"こと。",   u8"担当",
    u8"は",     u8"田中さん", u8"です。",   u8"東京",       u8"大阪",     u8"出張",
    u8"ホテル", u8"予約",     u8"済み",     u8"ﾃﾞｼﾞｶﾒ",     u8"パソコン", u8"の設定",
    u8"メモ",   u8"、",       u8"買い物",   u8"リスト",     u8"牛乳",     u8"卵",
    u8"ABC",    u8"2026年",   u8"12月",     u8"打ち合わせ", u8"資料",     u8"確認",
    u8"ｶﾀｶﾅ",   u8"ＰＤＦ",   u8"電話",     u8"連絡"};

QByteArray body_of(std::mt19937& random, int bytes) {
    // Converted to Shift-JIS once, on the first call, so sizes below are file bytes, not
    // characters.
    static const std::vector<QByteArray> words = [] {
        std::vector<QByteArray> all;
        all.reserve(kWords.size());
        for (const char8_t* word : kWords)
            all.push_back(text::sj(word));
        return all;
    }();
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    QByteArray body;
    int line = 0;
    // The longest word is 14 bytes and a line break 2, so the margin of 24 keeps a body under its
    // target: for 500, the last word is added at 475 bytes or less and ends at 491 at most.
    while (body.size() < bytes - 24) {
        const QByteArray& word = words[pick(random)];
        body += word;
        line += int(word.size());
        // Lines come out at 71 to 84 bytes before the break.
        if (line > 70) {
            body += "\r\n";
            line = 0;
        }
    }
    return body;
}

} // namespace

SearchBook::SearchBook(int body_bytes) {
    store::MemoStore& s = m_store;
    s.base_dir = m_dir.path();
    QDir(s.base_dir).mkdir(store::MEMO_DIR);
    s.bunrui_list = {{}, store::all_categories(), text::sj(u8"仕事")};
    std::mt19937 random(27);
    // The number i ties a record to its body file, and the last one used is stored in last_memo_no
    // below.
    for (int i = 1; i < store::MEMO_MAX; ++i) {
        s.memos.push_back({"2026/12/01", s.bunrui_list[2],
                           text::sj(u8"メモ ") + QByteArray::number(i), i, "26/12/20 10:00:00",
                           QByteArray()});
        const QByteArray body = body_of(random, body_bytes);
        store::write_body(s, i, body);
        m_bodyBytes += body.size();
    }
    s.last_memo_no = store::MEMO_MAX - 1;
}
