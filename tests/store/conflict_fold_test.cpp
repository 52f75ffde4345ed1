/*
 * Checks how conflict copies left by sync software are merged into a loaded store. The fold tests
 * write a folder with store files and copies of them, read it with loaded(), call
 * fold_conflict_copies() and compare the store in memory with what they expect. The returned
 * result is checked as well: the parts that changed, the copies taken in, and the copies left with
 * advice for the user. The largest test also compares the memo folder and folds a second time,
 * which must change nothing. The last test covers the message built from the copies left over.
 */
#include "store/conflict_copies.h"
#include "store/loading.h"
#include "store/store_files.h"
#include "store/store_names.h"
#include "support/edit_fixtures.h"
#include "support/printers.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// The names use two styles of conflict marker, one set off by a dot and one in parentheses, and
// both occur among the store files and among the bodies in memo/.
const QString kIndexCopy = QStringLiteral("kotav.sync-conflict-20261221-101500-ABCDEFG.dat");
const QString kIniCopy = QStringLiteral("kotav.sync-conflict-20261221-101500-ABCDEFG.ini");
const QString kBunruiCopy = QStringLiteral("bunrui (conflicted copy 2026-12-21 101500).dat");
const QString kKensakuCopy = QStringLiteral("kensaku (Taro's conflicted copy 2026-12-21).dat");
const QString kBody3Copy =
    QStringLiteral("memo/m0000003.sync-conflict-20261221-101500-ABCDEFG.txt");
const QString kBody1Copy =
    QStringLiteral("memo/m0000001.sync-conflict-20261221-101500-ABCDEFG.txt");
const QString kBody9Copy = QStringLiteral("memo/m0000009 (conflicted copy 2026-12-21 101500).txt");

// last_memo_no is the third entry, written between spaces, and password the ninth, which the
// loaded store holds in settings[0].
QByteArray ini(int last_memo_no, const QByteArray& password) {
    return crlf({"r1", "r2", ' ' + QByteArray::number(last_memo_no) + ' ', " 0 ", " 1500 ",
                 " 3000 ", " 8000 ", " 10500 ", password, "", "spare2", "spare3", "spare4",
                 "spare5", "spare6", "spare7", "spare8", "spare9"});
}

const QByteArray kShopping =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/01 10:00:00");
// The same memo as kShopping, number 1, but with a later update time and marked SECRET, so the
// fold has to replace the older record and not add a second one.
const QByteArray kShoppingLater =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/21 09:00:00", "SECRET");
// Number 0 means no body. Only this machine's index has the record, and its absence from the copy
// must not count as a deletion.
const QByteArray kPhone =
    index_record("2026/12/02", sj(u8"仕事"), sj(u8"電話＼"), 0, "26/12/02 10:00:00");
const QByteArray kFilm =
    index_record("2026/12/03", sj(u8"趣味"), sj(u8"映画"), 3, "26/12/03 10:00:00");
// Has number 3 like kFilm although it is another memo: both machines gave out the same number, so
// one of the two has to be renumbered.
const QByteArray kReading =
    index_record("2026/12/20", sj(u8"読書"), sj(u8"本"), 3, "26/12/20 10:00:00");
const QByteArray kMeeting =
    index_record("2026/12/21", sj(u8"仕事"), sj(u8"会議"), 4, "26/12/21 10:15:00");

void set_modified(const QString& path, const QDateTime& time) {
    const timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The store as start-up reads it from the folder.
store::MemoStore loaded(const fake::StoreDir& dir) {
    store::MemoStore s;
    s.base_dir = dir.path();
    // The names are looked up before the first read, because the files on disk may be in capitals,
    // such as KOTAV.DAT.
    store::find_store_names(s);
    const auto bytes = [&](const char* file) { return store::read_store_file(s, file).bytes; };
    store::load_ini(s, bytes(store::INI_FILE));
    store::load_index(s, bytes(store::INDEX_FILE));
    store::load_bunrui(s, bytes(store::BUNRUI_FILE));
    store::load_kensaku(s, bytes(store::KENSAKU_FILE));
    return s;
}

// Returns the whole folder, so that comparing maps also catches files that are missing or left
// over.
std::map<QString, QByteArray> files_in(const fake::StoreDir& dir, const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(dir.filePath(folder)).entryList(QDir::Files))
        files[name] = dir.read(folder + '/' + name);
    return files;
}

// This machine: memo 3 is the film. The other machine: memo 1 changed and made secret, and
// memo 3 a book it added; the engine kept this machine's index and its body 3.
void write_two_machines(const fake::StoreDir& dir) {
    dir.write("kotav.ini", ini(3, "$argon2id$v=19$x"));
    dir.write("kotav.dat", kShopping + kPhone + kFilm);
    dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")}));
    dir.write("kensaku.dat", crlf({sj(u8"会議")}) + QByteArray("\r\n").repeated(19));
    dir.write("memo/m0000001.txt", sj(u8"牛乳\r\n"));
    dir.write("memo/m0000003.txt", sj(u8"映画の感想\r\n"));
    // The spaces around the password must not make it a different one, or this copy would be left
    // for the user instead of folded in.
    dir.write(kIniCopy, ini(4, " $argon2id$v=19$x "));
    dir.write(kIndexCopy, kShoppingLater + kReading + kMeeting);
    dir.write(kBunruiCopy, crlf({sj(u8"全部"), sj(u8"読書"), sj(u8"仕事")}));
    dir.write(kKensakuCopy, crlf({sj(u8"表＼"), sj(u8"会議")}) + QByteArray("\r\n").repeated(18));
    dir.write(kBody3Copy, sj(u8"本の感想\r\n"));
    dir.write(kBody1Copy, sj(u8"牛乳\r\n卵\r\n"));
    dir.write(kBody9Copy, sj(u8"どこかのメモ"));
    dir.write("memo/m0000004.txt", sj(u8"議題\r\n"));
    // Set after the files are written, since a write would replace the times. Each body 3 is dated
    // seconds after its own record: the film's 10:00:05 on 3 December against 10:00:00, the book's
    // 10:00:07 on 20 December against 10:00:00.
    set_modified(dir.filePath("memo/m0000003.txt"), QDateTime(QDate(2026, 12, 3), QTime(10, 0, 5)));
    set_modified(dir.filePath(kBody3Copy), QDateTime(QDate(2026, 12, 20), QTime(10, 0, 7)));
}

TEST(FoldConflictCopies, EveryCopyGoesIntoTheStoreAndEachMemoKeepsItsBody) {
    fake::StoreDir dir;
    write_two_machines(dir);
    store::MemoStore s = loaded(dir);

    const store::ConflictFold fold = store::fold_conflict_copies(s, store::MissingBodies::CopyBody);

    EXPECT_EQ(fold.changed, store::INDEX_PART | store::CATEGORIES_PART | store::KEYWORDS_PART |
                                store::SETTINGS_PART);
    EXPECT_EQ(fold.folded,
              (std::vector<QString>{dir.filePath(kBunruiCopy), dir.filePath(kKensakuCopy),
                                    dir.filePath(kIndexCopy), dir.filePath(kIniCopy)}));
    EXPECT_TRUE(fold.failures.empty());
    EXPECT_EQ(s.memos[0], store::MemoRecord{}) << "entry 0 stays unused";
    // This machine's records keep their places, the newer shopping record replaces the old one,
    // and the copy's other memos follow. The book becomes 5 because 3 is the film's and 4 is the
    // meeting's.
    EXPECT_EQ(store::index_bytes(s),
              kShoppingLater + kPhone + kFilm +
                  index_record("2026/12/20", sj(u8"読書"), sj(u8"本"), 5, "26/12/20 10:00:00") +
                  kMeeting);
    // The copy's counter says 4, but the renumbered book used 5. A lower counter would let the
    // next new memo take the book's number.
    EXPECT_EQ(s.last_memo_no, 5);
    EXPECT_EQ(store::bunrui_bytes(s),
              crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味"), sj(u8"読書")}));
    // One word and 19 blanks become two words and 18 blanks, so the list stays at twenty entries.
    EXPECT_EQ(store::kensaku_bytes(s),
              crlf({sj(u8"会議"), sj(u8"表＼")}) + QByteArray("\r\n").repeated(18));
    EXPECT_EQ(s.settings[0], "$argon2id$v=19$x");

    // The book's body 3 stays the film's; the book's own copy became body 5. The store files
    // are not written: saving them is the caller's.
    EXPECT_EQ(
        files_in(dir, "memo"),
        (std::map<QString, QByteArray>{{"m0000001.txt", sj(u8"牛乳\r\n")},
                                       {"m0000003.txt", sj(u8"映画の感想\r\n")},
                                       {"m0000004.txt", sj(u8"議題\r\n")},
                                       {"m0000005.txt", sj(u8"本の感想\r\n")},
                                       {QFileInfo(kBody1Copy).fileName(), sj(u8"牛乳\r\n卵\r\n")},
                                       {QFileInfo(kBody9Copy).fileName(), sj(u8"どこかのメモ")}}));
    EXPECT_EQ(dir.read("kotav.dat"), kShopping + kPhone + kFilm);
    for (const QString& copy : {kIndexCopy, kIniCopy, kBunruiCopy, kKensakuCopy})
        EXPECT_TRUE(dir.exists(copy)) << "nothing is trashed here: " << copy.toStdString();

    // The copy of body 1 is left although its index record was taken in, because the two texts
    // differ and the user has to choose. Body 9 has no memo to go to.
    const std::vector<std::pair<QString, QString>> left{
        {dir.filePath(kBody1Copy),
         QString::fromUtf8(
             "メモ「買い物」の本文ファイル「m0000001.txt」と見比べ、要る部分を［ﾒﾓ編集］"
             "でそのメモに写してから、このファイルを削除してください。")},
        {dir.filePath(kBody9Copy),
         QString::fromUtf8(
             "「m0000009.txt」を本文とするメモはありません。要る部分があれば［新規］で"
             "メモに写してから、このファイルを削除してください。")},
    };
    EXPECT_EQ(fold.left, left);

    // Folded again, as at the next reload with the folded copies not yet trashed.
    const store::MemoStore once = s;
    // The index copy still gives the book as number 3 while the store has it as 5. It has to be
    // recognised all the same, or each reload would add it again.
    const store::ConflictFold again =
        store::fold_conflict_copies(s, store::MissingBodies::CopyBody);
    EXPECT_EQ(again.changed, store::NO_PART);
    EXPECT_EQ(store::index_bytes(s), store::index_bytes(once));
    EXPECT_EQ(again.left, left);
}

TEST(FoldConflictCopies, ASettingsCopyWithAnotherPasswordIsLeftForTheUser) {
    struct Case {
        const char* what;
        QByteArray copy;
    };
    // A different counter alone does not keep a copy out, as the next test shows, so each case
    // also changes one other entry.
    for (const Case& c :
         {Case{"another password", ini(9, "$argon2id$v=19$y")},
          Case{"another reserved entry", ini(9, "$argon2id$v=19$x").replace("spare9", "other")}}) {
        SCOPED_TRACE(c.what);
        fake::StoreDir dir;
        dir.write("KOTAV.INI", ini(3, "$argon2id$v=19$x"));
        dir.write("KOTAV.DAT", kShopping);
        dir.write("KOTAV (conflicted copy 2026-12-21 101500).INI", c.copy);
        store::MemoStore s = loaded(dir);
        const store::ConflictFold fold =
            store::fold_conflict_copies(s, store::MissingBodies::CopyBody);
        EXPECT_EQ(fold.changed, store::NO_PART);
        EXPECT_TRUE(fold.folded.empty());
        EXPECT_EQ(s.last_memo_no, 3) << "the copy's counter is not taken either";
        EXPECT_EQ(fold.left,
                  (std::vector<std::pair<QString, QString>>{
                      {dir.filePath("KOTAV (conflicted copy 2026-12-21 101500).INI"),
                       QString::fromUtf8(
                           "パスワードか設定が「KOTAV.INI」と違うため、取り込んでいません。"
                           "【綴り丸】を終了してから二つを見比べ、使うほうを「KOTAV.INI」の名前で"
                           "残して、もう一方を削除してください。")}}));
    }
}

// Whichever side had the password, it stays: the copy without one is folded in.
TEST(FoldConflictCopies, ASettingsCopyWithoutThePasswordIsFoldedAndThePasswordStays) {
    fake::StoreDir dir;
    dir.write("KOTAV.INI", ini(3, "$argon2id$v=19$x"));
    dir.write("KOTAV.DAT", kShopping);
    dir.write("KOTAV (conflicted copy 2026-12-21 101500).INI", ini(9, "spare0"));
    store::MemoStore s = loaded(dir);
    const store::ConflictFold fold =
        store::fold_conflict_copies(s, store::MissingBodies::CopyBody);
    EXPECT_TRUE(fold.left.empty());
    EXPECT_EQ(fold.folded.size(), 1u);
    EXPECT_EQ(s.settings[0], "$argon2id$v=19$x");
    // The two files are combined: the password comes from KOTAV.INI, the counter from the copy,
    // since 9 is higher than 3.
    EXPECT_EQ(s.last_memo_no, 9);
}

TEST(FoldConflictCopies, ACopyOfAnUpperCaseIndexGoesIntoIt) {
    fake::StoreDir dir;
    dir.write("KOTAV.DAT", kShopping);
    dir.write("KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT", kShopping + kMeeting);
    store::MemoStore s = loaded(dir);
    const store::ConflictFold fold = store::fold_conflict_copies(s, store::MissingBodies::CopyBody);
    // There is no settings copy here. SETTINGS_PART is set because memo 4 moved the counter, which
    // is kept with the settings.
    EXPECT_EQ(fold.changed, store::INDEX_PART | store::SETTINGS_PART);
    EXPECT_EQ(store::index_bytes(s), kShopping + kMeeting);
    EXPECT_EQ(s.last_memo_no, 4) << "a new memo cannot take the number the copy brought";
    EXPECT_EQ(fold.folded, (std::vector<QString>{
                               dir.filePath("KOTAV.sync-conflict-20261221-101500-ABCDEFG.DAT")}));
}

TEST(FoldConflictCopies, ACopyThatCannotBeReadIsLeftWithTheReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read any file";
    fake::StoreDir dir;
    dir.write("kotav.dat", kShopping);
    dir.write(kIndexCopy, kMeeting);
    // With mode 0 the copy is still listed in the folder but cannot be opened. That must not pass
    // for an empty index: it stays among the copies left.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(kIndexCopy)).constData(), 0), 0);
    store::MemoStore s = loaded(dir);
    const store::ConflictFold fold = store::fold_conflict_copies(s, store::MissingBodies::CopyBody);
    EXPECT_EQ(fold.changed, store::NO_PART);
    ASSERT_EQ(fold.left.size(), 1u);
    EXPECT_EQ(fold.left[0].first, dir.filePath(kIndexCopy));
    EXPECT_TRUE(fold.left[0].second.startsWith(QString::fromUtf8("読み込めないため")));
}

TEST(LeftCopiesMessage, NamesEachCopyWithItsPathAndWhatToDo) {
    // The expected text gives each path in brackets with its advice on the next line, puts a blank
    // line between copies, and has no line break at the end.
    const QByteArray message = store::left_copies_message(
        {{"/home/taro/memo/kotav (conflicted copy 2026-12-21 101500).ini", "A"},
         {"/home/taro/memo/memo/m0000009.sync-conflict-20261221-101500-ABCDEFG.txt",
          QString::fromUtf8("比べて＼")}});
    EXPECT_EQ(message,
              sj(u8"同期ソフトが残した競合コピーのうち、次のファイルは取り込まずにそのまま残して"
                 u8"あります。\r\n\r\n「/home/taro/memo/kotav (conflicted copy 2026-12-21 "
                 u8"101500).ini」\r\nA\r\n\r\n「/home/taro/memo/memo/"
                 u8"m0000009.sync-conflict-20261221-101500-ABCDEFG.txt」\r\n比べて＼"));
}

} // namespace
