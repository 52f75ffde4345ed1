#include "browse/browse_fixture.h"
#include "store/settled_read.h"
#include "store/store_files.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "support/share_reader.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using fake::crlf;
using fake::index_record;
using text::sj;

const QByteArray FIRST =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"ひとつめ"), 1, "26/12/01 10:00:00");
const QByteArray SECOND =
    index_record("2026/12/20", sj(u8"仕事"), sj(u8"ふたつめのメモ"), 2, "26/12/20 09:00:00");
const QByteArray FIRST_LONGER =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"ひとつめ、題を十五文字ほど長くしたもの"), 1,
                 "26/12/21 10:00:00");
const QByteArray HASH = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo";

// The program on a share whose cache cuts reads at the size a file had before.
class ShareReads : public ::testing::Test {
protected:
    void start(const QByteArray& index) {
        fake::write_memo_folder(dir, index, {sj(u8"全部"), sj(u8"仕事")},
                                {{1, sj(u8"議題")}, {2, sj(u8"切符")}});
        dir.write("kotav.ini", sync_test::settings_file(2));
        app.store.reader = &share;
        ASSERT_TRUE(app.start(dir));
        app.platform.runPending();
    }
    // Another machine replaces the file; this one's cache keeps the old size.
    void replace_there(const QString& name, const QByteArray& bytes) {
        share.remember(dir.filePath(name), dir.read(name).size());
        dir.write(name, bytes);
    }
    std::vector<QByteArray> titles() { return browse_test::listed_titles(app.main()); }

    fake::StoreDir dir;
    fake::ShareReader share;
    fake::FakeApp app;
};

TEST_F(ShareReads, StartUpTakesTheWholeFileNotTheCutRead) {
    share.remember(dir.filePath("kotav.dat"), (FIRST + SECOND).size() - 9);
    start(FIRST + SECOND);
    EXPECT_EQ(titles(), (std::vector<QByteArray>{sj(u8"ひとつめ"), sj(u8"ふたつめのメモ")}));
    EXPECT_EQ(app.platform.watchedEvents(), ui::FolderEvents::NotSent);
}

// The other machine gave the first memo a longer title: a cut read would end the second
// memo in the middle of its title, with no number, no update time and no SECRET line.
TEST_F(ShareReads, ALookAndTheExitNeverTakeOrWriteACutRecord) {
    start(FIRST + SECOND);
    replace_there("kotav.dat", FIRST_LONGER + SECOND);
    app.platform.filesChanged();
    EXPECT_EQ(titles(), (std::vector<QByteArray>{sj(u8"ひとつめ、題を十五文字ほど長くしたもの"),
                                                 sj(u8"ふたつめのメモ")}));
    EXPECT_EQ(app.store.memos[2].memo_no, 2);

    replace_there("kotav.ini", sync_test::settings_file(2, HASH));
    app.main().move(300, 450);
    app.main().click("Command6");
    ASSERT_TRUE(app.platform.ended());
    EXPECT_EQ(dir.read("kotav.dat"), FIRST_LONGER + SECOND);
    const QList<QByteArray> ini = dir.read("kotav.ini").split('\n');
    ASSERT_EQ(ini.size(), 19);
    EXPECT_EQ(ini[8], HASH + "\r");
    EXPECT_EQ(ini[10], "spare2\r");
    EXPECT_EQ(ini[17], "spare9\r");
}

// A memo appended there: the cut read is byte for byte the file this run knows.
TEST_F(ShareReads, ACutReadThatIsTheOldFileDoesNotHideTheNewMemo) {
    start(FIRST);
    replace_there("kotav.dat", FIRST + SECOND);
    app.platform.filesChanged();
    EXPECT_EQ(titles(), (std::vector<QByteArray>{sj(u8"ひとつめ"), sj(u8"ふたつめのメモ")}));
}

// A copy cut at the book's own size would hold nothing new, and go to the trash with the
// memo it brought.
TEST_F(ShareReads, AConflictCopyIsFoldedInWhole) {
    const QString copy = dir.filePath("kotav.sync-conflict-20270102-101500-ABCDEFG.dat");
    dir.write("kotav.sync-conflict-20270102-101500-ABCDEFG.dat", FIRST + SECOND);
    share.remember(copy, FIRST.size());
    start(FIRST);
    EXPECT_EQ(titles(), (std::vector<QByteArray>{sj(u8"ひとつめ"), sj(u8"ふたつめのメモ")}));
    EXPECT_EQ(dir.read("kotav.dat"), FIRST + SECOND);
}

// Never two reads alike: the file is not taken, not written over, and the exit names it.
TEST_F(ShareReads, AFileThatNeverReadsTheSameIsNotTakenAndTheExitNamesIt) {
    start(FIRST + SECOND);
    dir.write("kotav.dat", FIRST_LONGER + SECOND);
    share.keepCutting(dir.filePath("kotav.dat"));
    app.platform.filesChanged();
    EXPECT_EQ(app.store.memo_count(), 2);
    EXPECT_EQ(app.store.memos[1].title, sj(u8"ひとつめ"));

    app.store.memos[2].kousin = "26/12/22 10:00:00";
    app.platform.expectQuestion({}, store::app_title(), false);
    app.main().click("Command6");
    EXPECT_FALSE(app.platform.ended());
    const QString question = text::decode(app.platform.shownMessages().back().text);
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(dir.filePath("kotav.dat"))))
        << question.toStdString();
    EXPECT_EQ(dir.read("kotav.dat"), FIRST_LONGER + SECOND);
}

TEST(SettledRead, OnALocalDiskEachFileIsReadOnce) {
    fake::StoreDir dir;
    dir.write("kotav.dat", FIRST + SECOND);
    store::MemoStore store;
    store.base_dir = dir.path();
    fake::ShareReader counting;
    store.reader = &counting;
    store.on_share = false;
    EXPECT_EQ(store::read_settled(store, dir.filePath("kotav.dat"), store::StoreForm::Index).bytes,
              FIRST + SECOND);
    EXPECT_EQ(counting.reads(), 1);
    store.on_share = true;
    store::read_settled(store, dir.filePath("kotav.dat"), store::StoreForm::Index);
    EXPECT_EQ(counting.reads(), 3);
}

// A file cut short that stays so is what it is: a damaged file loads as it always did.
TEST(SettledRead, AFileThatStaysCutIsTakenAsItIs) {
    fake::StoreDir dir;
    const QByteArray damaged = FIRST + "2026/12/20\r\n";
    dir.write("kotav.dat", damaged);
    store::MemoStore store;
    store.base_dir = dir.path();
    const store::WholeFile read =
        store::read_settled(store, dir.filePath("kotav.dat"), store::StoreForm::Index);
    EXPECT_EQ(read.status, store::WholeFile::Status::Ok);
    EXPECT_EQ(read.bytes, damaged);
}

TEST(SettledRead, EachFileEndsAsItsFormEnds) {
    using store::StoreForm;
    const struct {
        QByteArray bytes;
        StoreForm form;
        bool whole;
    } cases[] = {
        {{}, StoreForm::Index, true},
        {FIRST + SECOND, StoreForm::Index, true},
        {FIRST + SECOND.left(SECOND.size() - 2), StoreForm::Index, false},
        {FIRST + SECOND.left(20), StoreForm::Index, false},
        {sync_test::settings_file(3), StoreForm::Settings, true},
        {sync_test::settings_file(3).left(90), StoreForm::Settings, false},
        {sync_test::settings_file(3) + "\r\n", StoreForm::Settings, false},
        {sync_test::keyword_file({sj(u8"会議")}), StoreForm::Keywords, true},
        {sync_test::keyword_file({}).mid(2), StoreForm::Keywords, false},
        {crlf({sj(u8"全部"), sj(u8"仕事")}), StoreForm::Categories, true},
        {crlf({sj(u8"全部")}) + sj(u8"仕"), StoreForm::Categories, false},
        {{}, StoreForm::Categories, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::ends_whole(c.bytes, c.form), c.whole) << c.bytes.constData();
}

// The share is lost and its bare mount point stands under the path: nothing is written
// there, and the message names the folder.
TEST(LostFolder, NothingIsWrittenIntoAnotherFolderUnderTheSamePath) {
    fake::StoreDir top;
    const QString book = top.filePath("book");
    ASSERT_TRUE(QDir().mkpath(book + "/memo"));
    fake::FakeApp app;
    ASSERT_TRUE(app.start(book));
    app.platform.runPending();
    ASSERT_TRUE(QDir().rename(book, top.filePath("book-on-the-share")));
    ASSERT_TRUE(QDir().mkpath(book));

    app.store.memos[1].kousin = "26/12/22 10:00:00";
    app.platform.expectQuestion({}, store::app_title(), false);
    app.main().click("Command6");
    EXPECT_FALSE(app.platform.ended());
    EXPECT_TRUE(QDir(book).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    const QString question = text::decode(app.platform.shownMessages().back().text);
    EXPECT_TRUE(question.contains(
        QStringLiteral("フォルダ「%1」に届かなくなった").arg(QDir::toNativeSeparators(book))))
        << question.toStdString();

    // Mounted again: the save goes where the book is.
    ASSERT_TRUE(QDir(book).removeRecursively());
    ASSERT_TRUE(QDir().rename(top.filePath("book-on-the-share"), book));
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
}

TEST(LostFolder, ABodyIsNotWrittenIntoAnotherMemoFolder) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));
    ASSERT_TRUE(QDir(dir.path()).rename("memo", "memo-old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("memo"));
    const store::WriteResult written = store::write_body(app.store, 5, "text");
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.reason.contains(QDir::toNativeSeparators(dir.filePath("memo"))));
    EXPECT_FALSE(dir.exists("memo/m0000005.txt"));
}

} // namespace
