#pragma once

#include "store/book_folders.h"
#include "store/file_reader.h"
#include "store/known_files.h"
#include "store/limits.h"
#include "store/memo_record.h"
#include "store/seen_records.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace store {

// The one shared state of a run. Tables count from 1 as the store files do: entry 0 of
// memos, bunrui_list and the row maps is unused.
struct MemoStore {
    std::vector<MemoRecord> memos{1};
    std::vector<QByteArray> bunrui_list{1};
    std::array<QByteArray, KENSAKU_COUNT> keyword_history;
    std::array<QByteArray, SETTINGS_COUNT> settings;
    int last_memo_no = 0;
    std::array<QByteArray, 2> reserved_lines;
    QString base_dir;
    // Store file or memo folder name → the name it goes by in base_dir, found at start-up.
    std::map<QString, QString> store_names;
    KnownFiles known;
    // How the files are read, and whether the folder is on a share whose cache may cut them.
    const FileReader* reader = &disk_reader();
    bool on_share = false;
    // The folder and the memo folder found at start-up: nothing is written into another
    // folder that has come to stand under the same path.
    BookFolders folders;
    // BookPart bits of what was taken in from another program's changes and is not yet shown
    // in the main window.
    unsigned taken_in = 0;
    SeenRecords seen;

    // Row maps of the memo list: row r shows the memo numbered row_memo_no[r], marked
    // row_secret[r], held at memos[row_record[r]]. Entry listed_count + 1 stands for no memo.
    int listed_count = 0;
    std::vector<int> row_memo_no{0, 0};
    std::vector<QByteArray> row_secret{{}, {}};
    std::vector<int> row_record{0, 0};

    int memo_count() const { return static_cast<int>(memos.size()) - 1; }
    int bunrui_count() const { return static_cast<int>(bunrui_list.size()) - 1; }
    // The categories a memo can be filed under: all but the first, the whole book's.
    std::vector<QByteArray> memo_categories() const {
        if (bunrui_list.size() <= 2)
            return {};
        return {bunrui_list.begin() + 2, bunrui_list.end()};
    }

    bool is_memo_row(int row) const { return row >= 1 && row <= listed_count; }
    bool password_set() const { return !settings[0].isEmpty(); }
    bool row_is_secret(int row) const {
        return is_memo_row(row) && row_secret[row] == secret_mark();
    }

    // Empties the row maps, ready for rows to be appended in list order.
    void clear_rows();
    void append_row(int record);
};

} // namespace store
