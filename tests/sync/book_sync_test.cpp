#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
    std::vector<QByteArray> titles() {
        std::vector<QByteArray> found;
        for (int r = 1; r <= app.main().gridRowCount("Grid1"); ++r)
            found.push_back(app.main().gridCell("Grid1", r, 2));
        return found;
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
        EXPECT_EQ(titles(), std::vector<QByteArray>{"first"});
        EXPECT_EQ(app.store.memo_count(), 1);
        w.click("Command4");
    });
    app.main().click("menu_bunrui");
    app.platform.runPending();
    EXPECT_EQ(titles(), (std::vector<QByteArray>{"first", "second"}));
    EXPECT_EQ(app.main().caption(), sj(u8"【綴り丸】Ver.1.6 (2件)"));
}

// Some engines take the old file away before the new one is in place; a file being
// written may also be unreadable for a moment. Neither may read as an empty book.
TEST_F(BookSync, AFileThatCannotBeReadJustNowIsTriedAgainAndNeverTakenAsEmpty) {
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    app.platform.filesChanged();
    EXPECT_EQ(titles(), std::vector<QByteArray>{"first"});
    // Back without a word from the watch: the look again finds it.
    dir.write("kotav.dat", FIRST + SECOND);
    EXPECT_GE(app.platform.runPending(), 1);
    EXPECT_EQ(titles(), (std::vector<QByteArray>{"first", "second"}));

    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.dat")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("kotav.dat")).constData(), 0600), 0);
    app.platform.filesChanged();
    app.platform.runPending();
    EXPECT_EQ(titles(), (std::vector<QByteArray>{"first", "second"}));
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

TEST_F(BookSync, KeywordsAndCategoriesFromOutsideRefillTheBoxesAndKeepTheirTexts) {
    app.main().setText("Combo1", sj(u8"仕事"));
    app.main().setText("Combo2", "typed");
    QByteArray keywords = crlf({"outside"});
    for (int i = 1; i < 20; ++i)
        keywords += "\r\n";
    dir.write("kensaku.dat", keywords);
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
