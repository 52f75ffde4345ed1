#include "browse/browse_fixture.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "sync_fixtures.h"
#include "text/sjis.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>

namespace {

using fake::crlf;
using fake::index_record;
using fake::listed_rows;
using text::sj;

const QByteArray FIRST = index_record("2026/12/01", sj(u8"仕事"), "first", 1, "26/12/01 10:00:00");
const QByteArray SECOND =
    index_record("2026/12/20", sj(u8"仕事"), "second", 2, "26/12/20 09:00:00");

class BookSync : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_memo_folder(dir, FIRST, {sj(u8"全部"), sj(u8"仕事")}, {{1, "a"}});
        ASSERT_TRUE(app.start(dir));
        app.platform.runPending();
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(BookSync, WatchesTheFolderTheMemoFolderAndTheFourFiles) {
    EXPECT_EQ(app.platform.watchedFolders(),
              (std::vector<QString>{dir.path(), dir.filePath("memo")}));
    EXPECT_EQ(app.platform.watchedFiles(),
              (std::vector<QString>{dir.filePath("kotav.ini"), dir.filePath("kotav.dat"),
                                    dir.filePath("bunrui.dat"), dir.filePath("kensaku.dat")}));
}

// The dialog holds rows and records of the list as it was when it opened.
TEST_F(BookSync, AChangeWaitsWhileADialogIsOpenAndIsShownOnceItCloses) {
    app.platform.whenOpened("F_bunrui", [&](fake::FakeWindow& w) {
        dir.write("kotav.dat", FIRST + SECOND);
        app.platform.filesChanged();
        EXPECT_EQ(browse_test::listed_titles(app.main()), std::vector<QByteArray>{"first"});
        EXPECT_EQ(app.store.memo_count(), 1);
        w.click("Command4");
    });
    app.main().click("menu_bunrui");
    app.platform.runPending();
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "second"}));
    EXPECT_EQ(app.main().caption(), sj(u8"【綴り丸】Ver.1.6 (2件)"));
}

// Some engines take the old file away before the new one is in place; a file being
// written may also be unreadable for a moment. Neither may read as an empty book.
TEST_F(BookSync, AFileThatCannotBeReadJustNowIsTriedAgainAndNeverTakenAsEmpty) {
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    app.platform.filesChanged();
    EXPECT_EQ(browse_test::listed_titles(app.main()), std::vector<QByteArray>{"first"});
    // Back without a word from the watch: the look again finds it.
    dir.write("kotav.dat", FIRST + SECOND);
    EXPECT_GE(app.platform.runPending(), 1);
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "second"}));

    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("kotav.dat")).constData(), 0600), 0);
    app.platform.filesChanged();
    app.platform.runPending();
    EXPECT_EQ(browse_test::listed_titles(app.main()), (std::vector<QByteArray>{"first", "second"}));
    EXPECT_EQ(app.store.memo_count(), 2);
}

TEST_F(BookSync, AnExitWhileTheIndexCannotBeReadLeavesItAlone) {
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("kotav.dat")).constData(), 0600), 0);
    app.platform.expectQuestion({}, store::app_title(), true);
    app.main().click("Command6");
    EXPECT_TRUE(app.platform.ended());
    EXPECT_FALSE(QFileInfo(dir.filePath("kotav.dat")).isFile());
}

// The other machine entered a memo under the number this run gave its own; the engine kept
// the other index and body under the names and this run's beside them, as Syncthing does
// with the older side.
TEST_F(BookSync, AMemoOfThisRunOutNumberedByTheOtherMachineKeepsItsBodyUnderANumberOfItsOwn) {
    app.platform.setNow(QDateTime({2026, 12, 21}, {10, 0}));
    app.platform.whenOpened("F_kinyu", [&](fake::FakeWindow& w) {
        w.setText("Text3", "mine");
        w.setText("Text1", "M");
        w.click("Command1");
    });
    app.main().click("Command5");
    const QByteArray mine = dir.read("kotav.dat").mid(FIRST.size());
    ASSERT_TRUE(mine.contains(crlf({"mine", " 2 "})));

    const QByteArray theirs =
        index_record("2026/12/21", sj(u8"仕事"), "theirs", 2, "26/12/21 11:00:00");
    const QString index_copy = "kotav.sync-conflict-20261221-110005-ABCDEFG.dat";
    const QString body_copy = "memo/m0000002.sync-conflict-20261221-110005-ABCDEFG.txt";
    // The index comes first; this run's body still stands under the name.
    ASSERT_TRUE(QFile::rename(dir.filePath("kotav.dat"), dir.filePath(index_copy)));
    dir.write("kotav.dat", FIRST + theirs);
    app.platform.filesChanged();
    EXPECT_FALSE(dir.exists("memo/m0000003.txt")) << "no memo is given a body on its way";
    EXPECT_EQ(dir.read("memo/m0000002.txt"), "M\r\n");

    ASSERT_TRUE(QFile::rename(dir.filePath("memo/m0000002.txt"), dir.filePath(body_copy)));
    dir.write("memo/m0000002.txt", "T\r\n");
    for (const auto& [name, at] : {std::pair{QString("memo/m0000002.txt"), QTime(11, 0)},
                                   std::pair{body_copy, QTime(10, 0)}}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime({2026, 12, 21}, at), QFileDevice::FileModificationTime));
    }
    app.platform.filesChanged();

    QByteArray renumbered = mine;
    renumbered.replace(crlf({"mine", " 2 "}), crlf({"mine", " 3 "}));
    // The list stays sorted as "登録" left it, the other machine's memo after it.
    EXPECT_EQ(dir.read("kotav.dat"), renumbered + FIRST + theirs);
    EXPECT_EQ(dir.read("memo/m0000002.txt"), "T\r\n");
    EXPECT_EQ(dir.read("memo/m0000003.txt"), "M\r\n");
    EXPECT_FALSE(dir.exists(index_copy));
    EXPECT_FALSE(dir.exists(body_copy));
    EXPECT_EQ(browse_test::listed_titles(app.main()),
              (std::vector<QByteArray>{"mine", "first", "theirs"}));
    EXPECT_TRUE(app.platform.shownMessages().empty());
    // Once the folder stands still, nothing is left to do.
    app.platform.runPending();
    EXPECT_EQ(dir.read("kotav.dat"), renumbered + FIRST + theirs);
    EXPECT_TRUE(app.platform.shownMessages().empty());
}

TEST_F(BookSync, KeywordsAndCategoriesFromOutsideRefillTheBoxesAndKeepTheirTexts) {
    app.main().setText("Combo1", sj(u8"仕事"));
    app.main().setText("Combo2", "typed");
    dir.write("kensaku.dat", sync_test::keyword_file({"outside"}));
    dir.write("bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    app.platform.filesChanged();
    EXPECT_EQ(fake::combo_items(app.main(), "Combo1"),
              (std::vector<QByteArray>{sj(u8"全部"), sj(u8"仕事"), sj(u8"家族")}));
    EXPECT_EQ(app.main().text("Combo1"), sj(u8"仕事"));
    ASSERT_EQ(app.main().itemCount("Combo2"), 20);
    EXPECT_EQ(app.main().itemText("Combo2", 0), "outside");
    EXPECT_EQ(app.main().text("Combo2"), "typed");
}

} // namespace
