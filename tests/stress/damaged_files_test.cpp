/*
 * Feeds damaged, foreign and very large files to the loaders and checks that nothing is lost or
 * altered on the way back to bytes. The first two tests call the load and byte functions directly
 * and also run the loader checks; the last two start the whole program on a prepared folder, end
 * it with Command6 and read the files again. Loaded records are compared from slot 1 of memos on,
 * as slot 0 holds no record of the file.
 */
#include "loader_checks.h"
#include "store/loading.h"
#include "store/store_files.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::crlf;
using store::MemoRecord;
using text::sj;

// One text for a line, with the name that marks it in a failure message.
struct Hostile {
    const char* name;
    QByteArray value;
};

// Texts a damaged or foreign file may hold in a line; each must come back byte for byte.
std::vector<Hostile> hostile_values() {
    // The line end is the pair CR LF, so a CR or LF alone belongs to the text, and a lead byte
    // must not swallow the CR after it. The text with NUL bytes passes its length 5, since the
    // constructor would otherwise stop at the first NUL. The long line holds 4 << 20 = 4194304 x
    // between two readable ends, so a cut at either end shows.
    return {
        {"invalid Shift-JIS", QByteArray("\x81\x20\xff\xfe\xa0\x80\xfd\x85\x40")},
        {"lead byte before the line end", sj(u8"表") + "\x81"},
        {"lead byte before a lone CR", QByteArray("\x9f\r")},
        {"CR without LF", QByteArray("a\rb\r")},
        {"LF without CR", QByteArray("a\nb\n")},
        {"NUL bytes", QByteArray("\0a\0\x81\0", 5)},
        {"a line of several megabytes", sj(u8"長い行") + QByteArray(4 << 20, 'x') + sj(u8"終")},
    };
}

MemoRecord plain_record(int n) {
    return {
        "2026/05/06", sj(u8"仕事"), sj(u8"題") + QByteArray::number(n), n, "26/05/06 08:00:00", ""};
}

// Appends behind what a new store already holds, as the loader does, so that both count records
// from slot 1.
QByteArray index_of(const std::vector<MemoRecord>& records) {
    store::MemoStore s;
    s.memos.insert(s.memos.end(), records.begin(), records.end());
    return store::index_bytes(s);
}

TEST(DamagedFiles, HostileLinesAreKeptAndWrittenBackByteForByte) {
    for (const Hostile& hostile : hostile_values()) {
        SCOPED_TRACE(hostile.name);
        const QByteArray& v = hostile.value;
        // The hostile record stands between two plain ones: a line split or joined wrongly would
        // shift the lines after it and spoil record 3 as well.
        const std::vector<MemoRecord> records{plain_record(1), {v, v, v, 2, v, v}, plain_record(3)};
        const QByteArray index = index_of(records);
        store::MemoStore s;
        store::load_index(s, index);
        EXPECT_EQ(std::vector<MemoRecord>(s.memos.begin() + 1, s.memos.end()), records);
        EXPECT_EQ(store::index_bytes(s), index);

        // Three lines must give three categories; a text broken at its lone CR or LF would give
        // more.
        const QByteArray bunrui = crlf({store::all_categories(), v, sj(u8"後")});
        store::load_bunrui(s, bunrui);
        EXPECT_EQ(s.bunrui_count(), 3);
        EXPECT_EQ(store::bunrui_bytes(s), bunrui);

        // 1 + 18 + 1 = 20 lines, so the second v must land in the last slot, 19, and the empty
        // lines between must keep their places.
        QByteArray kensaku = crlf({v}) + QByteArray("\r\n").repeated(18) + crlf({v});
        store::load_kensaku(s, kensaku);
        EXPECT_EQ(s.keyword_history[19], v);
        EXPECT_EQ(store::kensaku_bytes(s), kensaku);

        // The text stands in the first, the tenth and the last of the 18 lines. The numbers carry
        // a blank on either side, which the writer has to reproduce for the bytes to match.
        const QByteArray ini = crlf({v, "r2", " 3 ", " 0 ", " 1 ", " 2 ", " 6975 ", " 9450 ", "", v,
                                     "s2", "s3", "s4", "s5", "s6", "s7", "s8", v});
        const std::optional<store::WindowPlacement> placement = store::load_ini(s, ini);
        ASSERT_TRUE(placement);
        EXPECT_EQ(store::ini_bytes(s, *placement), ini);

        // The checks return a description of what went wrong, and an empty string when nothing
        // did.
        for (const std::string& failure : {stress::check_index(index), stress::check_bunrui(bunrui),
                                           stress::check_kensaku(kensaku), stress::check_ini(ini)})
            EXPECT_EQ(failure, "");
    }
}

// Moves end past one CR LF per round. The bytes must hold at least count line ends: a failed
// search gives -1, which would set end to 1 and start over near the front.
QByteArray first_lines(const QByteArray& bytes, int count) {
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = bytes.indexOf("\r\n", end) + 2;
    return bytes.left(end);
}

// A record takes six lines, so three take 18. Keeping 16 leaves the third with four, the last of
// them its number, which is why it still counts and last_memo_no stays 3. A stray byte after the
// complete file begins a fourth record. Only the first two are compared in full, as the cuts reach
// into the third.
TEST(DamagedFiles, ATornEndKeepsEveryCompleteRecord) {
    const QByteArray whole = index_of({plain_record(1), plain_record(2), plain_record(3)});
    struct Case {
        const char* name;
        QByteArray bytes;
        int records;
    };
    const Case cases[] = {
        {"two lines of the last record missing", first_lines(whole, 16), 3},
        {"cut inside a line", whole.left(whole.size() - 9), 3},
        {"cut after a lone lead byte", whole + "\x81", 4},
        {"cut after a lone CR", whole + "\r", 4},
        {"cut between CR and LF", whole.chopped(1), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::MemoStore s;
        store::load_index(s, c.bytes);
        ASSERT_EQ(s.memo_count(), c.records);
        EXPECT_EQ(s.memos[1], plain_record(1));
        EXPECT_EQ(s.memos[2], plain_record(2));
        EXPECT_EQ(s.last_memo_no, 3);
        EXPECT_EQ(stress::check_index(c.bytes), "");
        // The same index bytes go to the loaders of the other files too, which must cope with
        // content of the wrong kind.
        for (const auto& check : {stress::check_bunrui, stress::check_kensaku, stress::check_ini})
            EXPECT_EQ(check(c.bytes), "");
    }
}

// Goes through the program's own start and exit to show that no list is capped on the way.
TEST(DamagedFiles, AHundredThousandRecordsAreAllListedAndSavedUnchanged) {
    constexpr int kRecords = 100000;
    store::MemoStore written;
    QByteArray bunrui = crlf({store::all_categories()});
    for (int n = 1; n <= kRecords; ++n) {
        written.memos.push_back(plain_record(n));
        bunrui += sj(u8"分類") + QByteArray::number(n) + "\r\n";
    }
    const QByteArray index = store::index_bytes(written);
    fake::StoreDir dir;
    dir.write("kotav.dat", index);
    dir.write("bunrui.dat", bunrui);
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    EXPECT_EQ(app.store.memos, written.memos);
    EXPECT_EQ(app.store.last_memo_no, kRecords);
    EXPECT_EQ(app.main().gridRowCount("Grid1"), kRecords);
    // One more than the numbered categories, for the leading entry from all_categories().
    EXPECT_EQ(app.main().itemCount("Combo1"), kRecords + 1);
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"), index);
    EXPECT_EQ(dir.read("bunrui.dat"), bunrui);
}

TEST(DamagedFiles, TheProgramStartsOnHostileFilesAndWritesThemBackUnchanged) {
    std::vector<MemoRecord> records;
    QByteArray bunrui = crlf({store::all_categories()});
    QByteArray kensaku;
    int n = 0;
    for (const Hostile& hostile : hostile_values()) {
        const QByteArray& v = hostile.value;
        // The number is raised before use, so records count from 1, and n ends as the number of
        // hostile texts.
        records.push_back({v, v, v, ++n, v, v});
        bunrui += crlf({v});
        kensaku += crlf({v});
    }
    // Pads the history to its 20 lines, with 7 texts 13 empty ones; without them the file written
    // at exit would differ from this one.
    kensaku += QByteArray("\r\n").repeated(20 - n);
    fake::StoreDir dir;
    dir.write("kotav.dat", index_of(records));
    dir.write("bunrui.dat", bunrui);
    dir.write("kensaku.dat", kensaku);
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    EXPECT_EQ(app.main().gridRowCount("Grid1"), n);
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"), index_of(records));
    EXPECT_EQ(dir.read("bunrui.dat"), bunrui);
    EXPECT_EQ(dir.read("kensaku.dat"), kensaku);
}

} // namespace
