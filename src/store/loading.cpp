/*
 * Fills a MemoStore from the bytes of the store files. Each loader splits its bytes into lines and
 * takes fields by position through lineAt, so a short file leaves empty fields instead of reading
 * past the end. load_ini sets last_memo_no outright while load_index only raises it, so for one
 * store load_ini has to run first.
 */
#include "store/loading.h"

#include "store/lines.h"
#include "store/settled_read.h"
#include "store/store_files.h"

namespace store {

namespace {

constexpr int kIniLines = 18;
constexpr int kRecordLines = 6;
static_assert(kIniLines == 8 + SETTINGS_COUNT);

QByteArray lineAt(const std::vector<QByteArray>& lines, size_t index) {
    return index < lines.size() ? lines[index] : QByteArray();
}

} // namespace

WholeFile read_store_file(const MemoStore& store, const char* file,
                          const std::optional<QByteArray>& known) {
    return read_settled(store, store_path(store, file), form_of(file), known);
}

std::optional<WindowPlacement> load_ini(MemoStore& store, const QByteArray& bytes) {
    const std::vector<QByteArray> lines = lines::split(bytes);
    store.reserved_lines[0] = lineAt(lines, 0);
    store.reserved_lines[1] = lineAt(lines, 1);
    const int last_memo_no = lines::parseNumber(lineAt(lines, 2));
    // A counter that is negative or above MEMO_NO_MAX starts from 0; load_index can then lift it
    // to the largest number in use.
    store.last_memo_no = last_memo_no >= 0 && last_memo_no <= MEMO_NO_MAX ? last_memo_no : 0;
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        store.settings[i] = lineAt(lines, 8 + i);
    // password_set tests only for emptiness, so an entry of nothing but blanks has to become empty
    // here.
    store.settings[0] = store.settings[0].trimmed();
    if (store.settings[0] == "spare0")
        store.settings[0].clear();
    // Checked last, so the counter and reserved lines of a short file are still taken.
    if (lines.size() < 8)
        return std::nullopt;
    return WindowPlacement{lines::parseNumber(lines[3]), lines::parseNumber(lines[4]),
                           lines::parseNumber(lines[5]), lines::parseNumber(lines[6]),
                           lines::parseNumber(lines[7])};
}

void load_index(MemoStore& store, const QByteArray& bytes) {
    const std::vector<QByteArray> lines = lines::split(bytes);
    store.memos.assign(1, {});
    // Rounds up to count a cut record: 13 lines give 18 / 6 = 3 records, plus the unused entry 0.
    store.memos.reserve(1 + (lines.size() + kRecordLines - 1) / kRecordLines);
    // A last record cut short keeps the lines it has rather than losing its memo.
    for (size_t first = 0; first < lines.size(); first += kRecordLines) {
        MemoRecord memo;
        memo.hiduke = lineAt(lines, first);
        memo.bunrui = lineAt(lines, first + 1);
        memo.title = lineAt(lines, first + 2);
        memo.memo_no = std::max(0, lines::parseNumber(lineAt(lines, first + 3)));
        memo.kousin = lineAt(lines, first + 4);
        memo.secret = lineAt(lines, first + 5);
        // A memo numbered above the maximum is still listed under its number; it just leaves the
        // counter alone.
        if (memo.memo_no <= MEMO_NO_MAX)
            store.last_memo_no = std::max(store.last_memo_no, memo.memo_no);
        store.memos.push_back(std::move(memo));
    }
}

void load_bunrui(MemoStore& store, const QByteArray& bytes) {
    std::vector<QByteArray> lines = lines::split(bytes);
    store.bunrui_list.assign(1, {});
    // Entry 1 is always "全部", even when the file lost it.
    if (lines.empty() || lines.front() != all_categories())
        store.bunrui_list.push_back(all_categories());
    // An empty file thus leaves the unused entry 0 and entry 1 alone, so bunrui_count is 1.
    for (QByteArray& line : lines)
        store.bunrui_list.push_back(std::move(line));
}

void load_kensaku(MemoStore& store, const QByteArray& bytes) {
    const std::vector<QByteArray> lines = lines::split(bytes);
    // Lines beyond KENSAKU_COUNT are ignored, and slots without a line become empty.
    for (int i = 0; i < KENSAKU_COUNT; ++i)
        store.keyword_history[i] = lineAt(lines, i);
}

} // namespace store
