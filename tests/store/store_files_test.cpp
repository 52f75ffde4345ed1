/*
 * Checks the store's data files on the way from memory to disk and back, and what happens when
 * they are damaged or cannot be written. Values stand one to a line, each line ends in CR LF, and
 * a reader finds a value by its line's position, so several checks come down to no line being
 * gained or lost. A save is all or nothing: if it is refused or breaks off, the previous file
 * stays as it was. The failures are real ones, made with FIFOs, a file size limit and a read-only
 * mount.
 */
#include "store/loading.h"
#include "store/store_files.h"
#include "support/mounted_fs.h"
#include "support/printers.h"
#include "support/store_dir.h"
#include "text/sjis.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using fake::crlf;
using store::MemoRecord;
using text::sj;

// The result of mkdir is ignored, so a test can call this twice on one folder, the second time to
// get an empty store to load into.
store::MemoStore store_in(const fake::StoreDir& dir) {
    store::MemoStore s;
    s.base_dir = dir.path();
    QDir(dir.path()).mkdir("memo");
    return s;
}

// Texts that trip naive readers: commas and quotes, digits only, blanks around, and
// double-byte characters whose second byte is 0x5C or 0x7E, half-width katakana.
std::vector<MemoRecord> awkward_memos() {
    // The values stand in the order of their lines in the index: hiduke, bunrui, title, memo_no,
    // kousin, secret.
    return {
        {"2026/12/20", sj(u8"表計算"), "\"a,b\"", 12, "26/12/20 09:30:15", "SECRET"},
        {"  1999/1/2 ", sj(u8"ソフト"), "007", 0, "", ""},
        {sj(u8"令和８年"), sj(u8"ｶﾀｶﾅ"), sj(u8"×印と＼と～"), 3, "00/01/01 00:00:00", ""},
    };
}

TEST(StoreFiles, IndexRoundTripsAwkwardTextsByteForByte) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(dir);
    for (const MemoRecord& memo : awkward_memos())
        s.memos.push_back(memo);
    ASSERT_TRUE(store::save_index(s).ok);

    // Six lines for each record, 18 in all. Quotes and outer blanks are written as they are,
    // without escaping; the number gets a blank on each side, and an empty value still takes up
    // its line.
    const QByteArray expected =
        crlf({"2026/12/20", sj(u8"表計算"), "\"a,b\"", " 12 ", "26/12/20 09:30:15", "SECRET",
              "  1999/1/2 ", sj(u8"ソフト"), "007", " 0 ", "", "", sj(u8"令和８年"), sj(u8"ｶﾀｶﾅ"),
              sj(u8"×印と＼と～"), " 3 ", "00/01/01 00:00:00", ""});
    EXPECT_EQ(dir.read("kotav.dat"), expected);

    store::MemoStore loaded = store_in(dir);
    store::load_index(loaded, dir.read("kotav.dat"));
    ASSERT_EQ(loaded.memo_count(), 3);
    // Memos count from 1 in the store and from 0 in the vector, hence i - 1.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(loaded.memos[i], awkward_memos()[i - 1]) << i;
    // The index itself sets the counter: the highest of 12, 0 and 3.
    EXPECT_EQ(loaded.last_memo_no, 12);
}

TEST(StoreFiles, DamagedIndexKeepsEveryRecordAndItsBytes) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(dir);
    // Invalid Shift-JIS (a lone lead byte, 0xFF, a NUL), a lone CR inside a line and a last
    // record cut short without its final CR LF.
    const QByteArray damaged = crlf({QByteArray("\x81", 1), QByteArray("a\rb\0c", 5),
                                     QByteArray("\xff\xfe", 2), " 7 ", "", ""}) +
                               crlf({"d", "e", "f"}) + " 9 ";
    // Only a CR LF pair ends a line, so the lone CR and the NUL stay inside bunrui. The last
    // record has four of its six lines and is kept all the same, its 9 read from a line without an
    // end.
    store::load_index(s, damaged);
    ASSERT_EQ(s.memo_count(), 2);
    EXPECT_EQ(s.memos[1].bunrui, QByteArray("a\rb\0c", 5));
    EXPECT_EQ(s.memos[2].title, "f");
    EXPECT_EQ(s.memos[2].memo_no, 9);
    // In the bytes written back below, the first added CR LF ends the line of the 9, and the other
    // two are the empty kousin and secret lines.
    EXPECT_EQ(s.last_memo_no, 9);
    // Written back unchanged; the short record only gains its missing lines.
    EXPECT_EQ(store::index_bytes(s), damaged + "\r\n" + "\r\n" + "\r\n");
}

TEST(StoreFiles, SettingsLoadingRules) {
    struct Case {
        QByteArray line9;
        QByteArray password;
    };
    // An empty line and the word spare0, with or without blanks around it, both mean that there is
    // no password. Another value loses its outer blanks.
    for (const Case& c : {Case{"spare0", ""}, Case{"", ""}, Case{"  spare0  ", ""},
                          Case{" $argon2id$v=19$x ", "$argon2id$v=19$x"}}) {
        store::MemoStore s;
        const auto placement =
            store::load_ini(s, crlf({"r1", "r2", " 41 ", " 0 ", " 100 ", " 200 ", " 7000 ",
                                     " 9500 ", c.line9, "", "spare2", "spare3", "spare4", "spare5",
                                     "spare6", "spare7", "spare8", "spare9"}));
        EXPECT_EQ(s.settings[0], c.password);
        EXPECT_EQ(s.last_memo_no, 41);
        EXPECT_EQ(s.reserved_lines[1], "r2");
        EXPECT_EQ(s.settings[9], "spare9");
        ASSERT_TRUE(placement);
        EXPECT_EQ(*placement, (store::WindowPlacement{0, 100, 200, 7000, 9500}));
    }
    // A counter a damaged file puts out of range would hand out unusable numbers.
    for (const QByteArray& counter : {QByteArray(" -5 "), QByteArray(" 2147483647 ")}) {
        store::MemoStore s;
        store::load_ini(s, crlf({"r1", "r2", counter}));
        EXPECT_EQ(s.last_memo_no, 0) << counter.constData();
        // Loading the index can raise the counter, but a number out of range does not count: the
        // first memo keeps its 2147483647, and the second sets the counter to 12.
        store::load_index(s, crlf({"d", "c", "t", " 2147483647 ", "", ""}) +
                                 crlf({"d", "c", "t", " 12 ", "", ""}));
        EXPECT_EQ(s.memos[1].memo_no, 2147483647) << "the link to its body file stays";
        EXPECT_EQ(s.last_memo_no, 12);
    }

    store::MemoStore shortFile;
    // A file that ends before the window lines gives no placement, yet the counter on its third
    // line is still read.
    EXPECT_FALSE(store::load_ini(shortFile, crlf({"r1", "r2", " 5 "})));
    EXPECT_EQ(shortFile.last_memo_no, 5);
}

TEST(StoreFiles, CategoryAndKeywordFilesSurviveDamage) {
    store::MemoStore s;
    // The entry for all categories comes first even if the file lacks it, so one line loads as two
    // entries and an empty file as one. The second load replaces the list instead of adding to it.
    store::load_bunrui(s, crlf({sj(u8"仕事")}));
    ASSERT_EQ(s.bunrui_count(), 2);
    EXPECT_EQ(s.bunrui_list[1], store::all_categories());
    store::load_bunrui(s, {});
    EXPECT_EQ(s.bunrui_count(), 1);

    // The history has 20 fixed places, counted from 0. Two lines fill the first two, and writing
    // gives all 20 lines, 18 of them empty.
    store::load_kensaku(s, crlf({"a", "b"}));
    EXPECT_EQ(s.keyword_history[1], "b");
    EXPECT_EQ(s.keyword_history[19], "");
    EXPECT_EQ(store::kensaku_bytes(s), crlf({"a", "b"}) + QByteArray("\r\n").repeated(18));
}

TEST(StoreFiles, BodyReadingTellsBodyTooLargeMissingAndUnreadableApart) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(dir);
    dir.write("memo/m0000001.txt", "line1\r\nline2\r\n");
    dir.write("memo/m0000002.txt", "no final line end");
    // The limit counts bytes: read_body accepts 32000 and refuses 32001, while read_body_file
    // still returns the 32001.
    dir.write("memo/m0000003.txt", QByteArray(32000, 'x'));
    dir.write("memo/m0000004.txt", QByteArray(32001, 'x'));
    // Bodies 6 to 8 have a name but no regular file behind it: a FIFO, a link to a device, a
    // directory. They must be Unreadable and not Missing, which is for a name nobody holds, like
    // 5. Link 9 leads to a regular file and is read through.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.bodyPath(6)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.bodyPath(7)));
    ASSERT_TRUE(QDir().mkpath(dir.bodyPath(8)));
    ASSERT_TRUE(QFile::link(dir.bodyPath(1), dir.bodyPath(9)));
    using Status = store::BodyRead::Status;
    EXPECT_EQ(store::read_body(s, 1).bytes, "line1\r\nline2\r\n");
    EXPECT_EQ(store::read_body(s, 2).bytes, "no final line end");
    EXPECT_EQ(store::read_body(s, 3).status, Status::Ok);
    EXPECT_EQ(store::read_body(s, 3).bytes.size(), 32000);
    EXPECT_EQ(store::read_body(s, 4).status, Status::TooLarge);
    EXPECT_EQ(store::read_body(s, 5).status, Status::Missing);
    EXPECT_EQ(store::read_body_file(s, 4).bytes.size(), 32001);
    EXPECT_EQ(store::read_body_file(s, 5).status, Status::Missing);
    // Neither a FIFO without a writer nor an endless device holds the reader up.
    for (int memo_no : {6, 7, 8}) {
        EXPECT_EQ(store::read_body(s, memo_no).status, Status::Unreadable) << memo_no;
        EXPECT_EQ(store::read_body_file(s, memo_no).status, Status::Unreadable) << memo_no;
    }
    EXPECT_EQ(store::read_body(s, 9).bytes, "line1\r\nline2\r\n");
    EXPECT_EQ(store::body_too_large_message(12),
              sj(u8"m0000012.txtファイルは３２ｋＢを越えています。"));

    // The number fills all seven digits of the name. The text has no line end, and the writer adds
    // one.
    ASSERT_TRUE(store::write_body(s, 1234567, sj(u8"本文")).ok);
    EXPECT_EQ(dir.read("memo/m1234567.txt"), sj(u8"本文") + "\r\n");
    EXPECT_TRUE(store::remove_body(s, 1234567).ok);
    EXPECT_FALSE(dir.exists("memo/m1234567.txt"));
    EXPECT_TRUE(store::remove_body(s, 1234567).ok) << "an already missing body counts as removed";
}

// A value with a CR LF would come back as two lines and shift every line after it,
// whichever path let it in; the writer refuses it and the old file stays.
TEST(StoreFiles, WritersRefuseAValueHoldingALineBreak) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(dir);
    s.memos.push_back(awkward_memos()[0]);
    s.bunrui_list = {{}, store::all_categories(), sj(u8"仕事")};
    s.reserved_lines = {"kotav", "1.6"};
    const store::WindowPlacement placement{0, 100, 200, 7000, 9500};
    ASSERT_TRUE(store::save_index(s).ok);
    ASSERT_TRUE(store::save_bunrui(s).ok);
    ASSERT_TRUE(store::save_kensaku(s).ok);
    ASSERT_TRUE(store::save_ini(s, placement).ok);
    // All four files have now been saved from a good state, so each refused save below has an old
    // file to preserve. Every case starts from this copy, which leaves its one bad value as the
    // only reason to refuse.
    const store::MemoStore saved = s;

    struct Case {
        const char* file;
        std::function<void(store::MemoStore&, const QByteArray&)> put;
    };
    const Case cases[] = {
        {"kotav.dat", [](store::MemoStore& m, const QByteArray& v) { m.memos[1].title = v; }},
        {"kotav.dat", [](store::MemoStore& m, const QByteArray& v) { m.memos[1].hiduke = v; }},
        {"kotav.dat", [](store::MemoStore& m, const QByteArray& v) { m.memos[1].bunrui = v; }},
        {"kotav.dat", [](store::MemoStore& m, const QByteArray& v) { m.memos[1].kousin = v; }},
        {"kotav.dat", [](store::MemoStore& m, const QByteArray& v) { m.memos[1].secret = v; }},
        {"bunrui.dat", [](store::MemoStore& m, const QByteArray& v) { m.bunrui_list[2] = v; }},
        {"kensaku.dat",
         [](store::MemoStore& m, const QByteArray& v) { m.keyword_history[19] = v; }},
        {"kotav.ini", [](store::MemoStore& m, const QByteArray& v) { m.settings[0] = v; }},
        {"kotav.ini", [](store::MemoStore& m, const QByteArray& v) { m.reserved_lines[1] = v; }},
    };
    const auto save = [&](const store::MemoStore& m, const QString& file) {
        if (file == "kotav.dat")
            return store::save_index(m);
        if (file == "bunrui.dat")
            return store::save_bunrui(m);
        if (file == "kensaku.dat")
            return store::save_kensaku(m);
        return store::save_ini(m, placement);
    };
    // The CR LF is found wherever it stands: in the middle, alone, at the end, or as the second
    // and third byte of \r\r\n\n.
    for (const QByteArray& value : {sj(u8"上の行\r\n下の行"), QByteArray("\r\n"),
                                    QByteArray("end\r\n"), QByteArray("\r\r\n\n")}) {
        for (const Case& c : cases) {
            store::MemoStore changed = saved;
            c.put(changed, value);
            const QByteArray before = dir.read(c.file);
            const store::WriteResult result = save(changed, c.file);
            EXPECT_FALSE(result.ok) << c.file << " " << value.toStdString();
            // The result names the data file itself, not a temporary one.
            EXPECT_TRUE(result.file.endsWith(c.file)) << result.file.toStdString();
            EXPECT_FALSE(result.reason.isEmpty());
            EXPECT_EQ(dir.read(c.file), before) << c.file << " " << value.toStdString();
        }
    }
    // A lone CR or LF, as a damaged file can hold, reads back inside its one line.
    for (const QByteArray& value : {QByteArray("a\nb"), QByteArray("a\rb"), QByteArray("end\r")}) {
        // The value end\r is the narrow case. With the line's own CR LF it is stored as end\r\r\n,
        // where the first CR LF pair begins at the second CR, so the first CR stays in the title.
        store::MemoStore changed = saved;
        changed.memos[1].title = value;
        ASSERT_TRUE(store::save_index(changed).ok) << value.toStdString();
        store::MemoStore loaded = store_in(dir);
        store::load_index(loaded, dir.read("kotav.dat"));
        ASSERT_EQ(loaded.memo_count(), 1);
        EXPECT_EQ(loaded.memos[1].title, value);
        // The number's line follows the title's, so reading 12 here shows that no line has
        // shifted.
        EXPECT_EQ(loaded.memos[1].memo_no, 12);
    }
    // A body holds lines of its own.
    EXPECT_TRUE(store::write_body(s, 1, "line1\r\nline2").ok);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << "no temporary file is left behind";
}

// Each write fails at a different byte once the file size limit is reached, as on a full disk.
TEST(StoreFiles, FailedWriteLeavesThePreviousFileWhole) {
    fake::StoreDir dir;
    store::MemoStore s = store_in(dir);
    s.bunrui_list = {{}, store::all_categories(), "old"};
    ASSERT_TRUE(store::save_bunrui(s).ok);
    const QByteArray before = dir.read("bunrui.dat");
    // The file has to outgrow the largest limit below. These lines take 10 x 12 + 90 x 13 + 200 x
    // 14 = 4090 bytes and "old" takes 5, which makes 4095 before the line for all categories is
    // added.
    for (int i = 0; i < 300; ++i)
        s.bunrui_list.push_back("category " + QByteArray::number(i));

    // Going past the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write returns an error that save_bunrui can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(100), rlim_t(4095)}) {
        rlimit small = old;
        // Only the soft limit is lowered, as a process without privileges could not raise the hard
        // one again.
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
        const store::WriteResult result = store::save_bunrui(s);
        // Restored before the checks, because the limit holds for the whole process, including any
        // file the test output goes to.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(result.ok) << limit;
        EXPECT_TRUE(result.file.endsWith("bunrui.dat"));
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(dir.read("bunrui.dat"), before) << limit;
    }
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(store::save_bunrui(s).ok) << "the state in memory can be saved once space returns";
    EXPECT_EQ(dir.read("bunrui.dat"), store::bunrui_bytes(s));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

// The message tells a stick that turned read-only from other failures, and gives the
// free-space advice only where room is what is missing.
TEST(StoreFiles, ABodyThatCannotBeCreatedOrRemovedOnAReadOnlyStickSaysWhy) {
    fake::MountedFs stick(fake::MountedFs::Kind::Tmpfs);
    if (!stick.ok())
        GTEST_SKIP() << "no file system could be mounted here";
    store::MemoStore s;
    s.base_dir = stick.path();
    ASSERT_TRUE(QDir(stick.path()).mkdir("memo"));
    // Body 1 has to exist before the remount: removing a missing body counts as success, so the
    // failure below would not show.
    ASSERT_TRUE(store::write_body(s, 1, "kept").ok);
    ASSERT_TRUE(stick.remount("ro"));

    // Name 2 was free, so taken stays false and the failure is reported through write alone,
    // together with its cause.
    const store::BodyCreated created = store::create_body(s, 2, "new");
    EXPECT_FALSE(created.taken);
    EXPECT_FALSE(created.write.ok);
    EXPECT_EQ(created.write.cause, store::WriteResult::Cause::ReadOnlyFileSystem)
        << created.write.reason.toStdString();

    const store::WriteResult removed = store::remove_body(s, 1);
    EXPECT_FALSE(removed.ok);
    EXPECT_EQ(removed.cause, store::WriteResult::Cause::ReadOnlyFileSystem)
        << removed.reason.toStdString();
    EXPECT_TRUE(QFile::exists(stick.filePath("memo/m0000001.txt")));
}

} // namespace
