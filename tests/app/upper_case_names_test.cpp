/*
 * Checks that a store whose files and folders have upper-case names is found, read and written
 * back under the names it came with. A helper lays out such a folder; the tests then start on it,
 * edit or add memos, exit, and compare both the bytes and the exact list of names, since a second
 * file in lower case would split the store in two. Other tests cover a folder holding both
 * spellings, the mode of a newly made memo folder, and an exFAT stick where both spellings mean
 * one file.
 */
#include "store/limits.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "support/mounted_fs.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

// The counter is 3, the same as the largest number in the index below, so the start has no reason
// to raise it.
const QByteArray kIni =
    crlf({"r1", "r2", " 3 ", " 0 ", " 1500 ", " 3000 ", " 8000 ", " 10500 ", "spare0", "", "spare2",
          "spare3", "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
// The second memo has number 0 and so no body file: three memos are listed while MEMO holds two
// files.
const QByteArray kIndex =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/01 10:00:00") +
    index_record("2026/12/02", sj(u8"趣味"), sj(u8"読書"), 0, "26/12/02 10:00:00") +
    index_record("2026/12/03", sj(u8"趣味"), sj(u8"映画"), 3, "26/12/03 10:00:00");
const QByteArray kBunrui = crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"趣味")});
// One keyword and 19 empty lines make the 20 lines of the history.
const QByteArray kKensaku = crlf({sj(u8"会議")}) + QByteArray("\r\n").repeated(19);
const QByteArray kBody1 = sj(u8"牛乳\r\nパン\r\n");
const QByteArray kBody3 = sj(u8"表の見方\r\n");

void write_file(const QString& root, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(root).filePath(name);
    // The first body written creates MEMO. ASSERT works here because the function returns nothing;
    // it leaves this helper, not the calling test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A memo folder as a FAT disk or an old Windows machine hands it over.
void write_upper_case_folder(const QString& root) {
    write_file(root, "KOTAV.INI", kIni);
    write_file(root, "KOTAV.DAT", kIndex);
    write_file(root, "BUNRUI.DAT", kBunrui);
    write_file(root, "KENSAKU.DAT", kKensaku);
    write_file(root, "MEMO/M0000001.TXT", kBody1);
    write_file(root, "MEMO/M0000003.TXT", kBody3);
}

QStringList entries(const QString& root, const QString& folder = ".") {
    // Sorted by name with capitals ahead of small letters, an order the expected lists rely on.
    return QDir(QDir(root).filePath(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

void correct_first_body(fake::FakeApp& app) {
    app.main().setCurrentRow("Grid1", 1);
    // The handler is registered before the click, because the window opens and is worked through
    // while the click is running.
    app.platform.whenOpened("F_kinyu", [](fake::FakeWindow& w) {
        // The line break that ends the file is not shown in the text box.
        EXPECT_EQ(w.text("Text1"), sj(u8"牛乳\r\nパン"));
        // The typed text goes after パン, its return becomes a full line break, and saving adds the
        // closing one: the file ends as 牛乳, パン, 卵, one per line.
        w.type("Text1", sj(u8"\r卵"));
        w.click("Command1");
    });
    app.main().click("Command3");
}

TEST(UpperCaseNames, EveryMemoIsListedAndTheExitWritesBackUnderTheSameNames) {
    fake::StoreDir dir;
    write_upper_case_folder(dir.path());
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));

    EXPECT_EQ(fake::listed_rows(app.main()),
              (std::vector<QByteArray>{sj(u8"仕事|2026/12/01|買い物"), sj(u8"趣味|2026/12/02|読書"),
                                       sj(u8"趣味|2026/12/03|映画")}));
    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (3件)"));
    EXPECT_EQ(fake::combo_items(app.main(), "Combo2").front(), sj(u8"会議"));
    // Row 3 is memo 3, so its body must come from MEMO/M0000003.TXT.
    app.main().clickRow("Grid1", 3);
    EXPECT_EQ(app.main().text("Text1"), sj(u8"表の見方"));

    // Changing the second keyword gives the exit something to write to the history: two keywords
    // and 18 empty lines, again 20.
    app.store.keyword_history[1] = "new";
    app.main().click("Command6");
    ASSERT_TRUE(app.platform.ended());
    // The full list is compared, so a lower-case copy written beside the old file would fail.
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"BUNRUI.DAT", "KENSAKU.DAT", "KOTAV.DAT", "KOTAV.INI", "MEMO"}));
    EXPECT_EQ(entries(dir.path(), "MEMO"), (QStringList{"M0000001.TXT", "M0000003.TXT"}));
    EXPECT_EQ(dir.read("KOTAV.DAT"), kIndex);
    EXPECT_EQ(dir.read("BUNRUI.DAT"), kBunrui);
    EXPECT_TRUE(dir.read("KOTAV.INI").startsWith(crlf({"r1", "r2", " 3 "})));
    EXPECT_EQ(dir.read("KENSAKU.DAT"),
              crlf({sj(u8"会議"), "new"}) + QByteArray("\r\n").repeated(18));
}

TEST(UpperCaseNames, BodiesWrittenDuringTheRunStayInTheFolderFound) {
    fake::StoreDir dir;
    write_upper_case_folder(dir.path());
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));

    correct_first_body(app);
    EXPECT_EQ(dir.read("MEMO/M0000001.TXT"), sj(u8"牛乳\r\nパン\r\n卵\r\n"));

    app.platform.whenOpened("F_kinyu", [](fake::FakeWindow& w) {
        w.type("Combo1", sj(u8"仕事"));
        w.type("Text3", sj(u8"新しいメモ"));
        w.type("Text1", sj(u8"本文"));
        w.click("Command1");
    });
    app.main().click("Command5");
    // The new memo takes the number after the saved counter, 3 + 1 = 4.
    EXPECT_EQ(app.store.last_memo_no, 4);
    // Bodies already there keep their names, while the new one gets the program's own lower-case
    // name inside the folder that was found.
    EXPECT_EQ(entries(dir.path(), "MEMO"),
              (QStringList{"M0000001.TXT", "M0000003.TXT", "m0000004.txt"}));
    EXPECT_EQ(dir.read("MEMO/m0000004.txt"), sj(u8"本文\r\n"));
    EXPECT_FALSE(dir.exists("memo"));
}

TEST(UpperCaseNames, AnExactNameWinsAndTheStartUpNamesBothFiles) {
    fake::StoreDir dir;
    write_upper_case_folder(dir.path());
    // A first run before the old folder was copied in.
    const QByteArray firstRunIndex =
        index_record("2026/12/20", sj(u8"作者より"), sj(u8"【綴り丸】ご利用のお礼"), 1);
    // From here both spellings of the index exist, and with the next line both memo folders. That
    // takes a file system that tells case apart.
    dir.write("kotav.dat", firstRunIndex);
    dir.write("memo/m0000001.txt", sj(u8"ようこそ\r\n"));

    fake::FakeApp app;
    app.platform.expectMessage({}, ui::MB_OK, store::app_title());
    ASSERT_TRUE(app.start(dir));
    ASSERT_EQ(app.platform.shownMessages().size(), 1u);
    const QString message = text::decode(app.platform.shownMessages()[0].text);
    for (const char* name : {"「kotav.dat」", "「KOTAV.DAT」", "「memo」", "「MEMO」"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(name))) << message.toStdString();
    // The settings exist in upper case alone, so there is no choice to report.
    EXPECT_FALSE(message.contains(QStringLiteral("INI"))) << message.toStdString();

    // One memo means the lower-case index was read; KOTAV.DAT would have given three.
    ASSERT_EQ(app.store.memo_count(), 1);
    app.main().clickRow("Grid1", 1);
    EXPECT_EQ(app.main().text("Text1"), sj(u8"ようこそ"));
    app.main().click("Command6");
    ASSERT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"), firstRunIndex);
    // The file passed over must stay as it was, so the user can still recover its memos.
    EXPECT_EQ(dir.read("KOTAV.DAT"), kIndex);
    // The files without a lower-case twin are still used under their upper-case names, so no
    // bunrui.dat, kensaku.dat or kotav.ini appears.
    EXPECT_EQ(entries(dir.path()), (QStringList{"BUNRUI.DAT", "KENSAKU.DAT", "KOTAV.DAT",
                                                "KOTAV.INI", "MEMO", "kotav.dat", "memo"}));
}

TEST(UpperCaseNames, ACreatedMemoFolderIsTheOwnersAlone) {
    fake::StoreDir dir;
    // With this mask a folder made in the usual way would get 0755, so 0700 below shows that the
    // program narrows the mode itself.
    const mode_t saved = umask(022);
    fake::FakeApp app;
    const bool started = app.start(dir);
    // The mask belongs to the whole process. It is put back before the first ASSERT, which could
    // leave the test early and pass the mask on to later ones.
    umask(saved);
    ASSERT_TRUE(started);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(dir.filePath("memo")).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 07777 drops the file type and keeps the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// On a stick the file system is blind to case: the body answers to its lower-case name too.
TEST(UpperCaseNames, ACorrectedBodyKeepsItsNameOnAStickBlindToCase) {
    fake::MountedFs stick(fake::MountedFs::Kind::ExFat);
    if (!stick.ok())
        GTEST_SKIP() << "no exFAT stick could be mounted here (tests run as root in CI)";
    write_upper_case_folder(stick.path());
    fake::FakeApp app;
    ASSERT_TRUE(app.start(stick.path()));

    correct_first_body(app);
    // Opening m0000001.txt would succeed here as well, so reading the body proves nothing about
    // its name. The listing shows the spelling actually stored, which a replacement under the
    // lower-case name would have changed.
    EXPECT_EQ(entries(stick.path(), "MEMO"), (QStringList{"M0000001.TXT", "M0000003.TXT"}));
    QFile body(stick.filePath("MEMO/M0000001.TXT"));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    EXPECT_EQ(body.readAll(), sj(u8"牛乳\r\nパン\r\n卵\r\n"));
}

} // namespace
