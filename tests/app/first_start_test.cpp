/*
 * Starts the program on a folder into which the test has written nothing, and compares the files
 * it creates byte for byte. The window and the store must then agree on the single welcome memo.
 */
#include "store/limits.h"
#include "support/fake_app.h"
#include "text/sjis.h"
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using fake::crlf;
using text::sj;

TEST(FirstStart, CreatesEveryStoreFileByteForByte) {
    fake::StoreDir dir;
    fake::FakeApp app;
    ASSERT_TRUE(app.start(dir));

    EXPECT_TRUE(QFileInfo(dir.filePath("memo")).isDir());
    const QByteArray ini = dir.read("kotav.ini");
    // Counted apart from the content, so that a missing or extra line is reported as such.
    EXPECT_EQ(ini.count("\r\n"), 18);
    EXPECT_EQ(ini, crlf({"kotav", "1.6", " 0 ", " 0 ", " 4613 ", " 9675 ", " 6975 ", " 9450 ",
                         "spare0", "", "spare2", "spare3", "spare4", "spare5", "spare6", "spare7",
                         "spare8", "spare9"}));
    EXPECT_EQ(dir.read("kotav.dat"), crlf({"2026/12/20", sj(u8"作者より"),
                                           sj(u8"【綴り丸】ご利用のお礼"), " 1 ", "", ""}));
    EXPECT_TRUE(dir.read("memo/m0000001.txt").endsWith("\r\n"));
    EXPECT_EQ(dir.read("bunrui.dat"), crlf({sj(u8"全部"), sj(u8"作者より")}));
    // An empty keyword history is still 20 line ends, not an empty file.
    EXPECT_EQ(dir.read("kensaku.dat"), QByteArray("\r\n").repeated(20));

    EXPECT_EQ(app.main().caption(), store::app_title() + sj(u8" (1件)"));
    EXPECT_EQ(app.main().gridRowCount("Grid1"), 1);
    // Rows count from 1 here and columns from 0, so this is the title of the first memo.
    EXPECT_EQ(app.main().gridCell("Grid1", 1, 2), sj(u8"【綴り丸】ご利用のお礼"));
    EXPECT_EQ(app.store.listed_count, 1);
    EXPECT_EQ(app.store.last_memo_no, 1);
    EXPECT_FALSE(app.store.password_set());
}

} // namespace
