/*
 * Clicks grid rows and checks what the viewer then shows: the body without its final line end, the
 * notice for a masked memo, or nothing. A SECRET memo is masked only while settings[0] holds a
 * password, and that is decided before its body file is touched. Files that are too large, gone or
 * unreadable raise a message and leave the viewer empty. Several tests show row 1 first, so that
 * an empty viewer is the result of the click under test and not left over from the start.
 */
#include "browse/memo_viewer.h"
#include "browse_fixture.h"
#include "store/limits.h"
#include "store/store_files.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using browse_test::Memo;
using text::sj;

QByteArray full_width_spaces(int n) {
    return sj(u8"　").repeated(n);
}

// Rows: 1 plain with a body, 2 SECRET with a body, 3 SECRET without a body, 4 without a
// body, 5 a body of 32000 bytes, 6 one of 32001, 7 a body file that has gone, 8 a body
// saved without a final line end, 9 SECRET whose body file has gone, 10 a folder in place
// of its body file.
class MemoViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QByteArray secret = "SECRET";
        // The third field is the body number. It equals the row where there is a body and is 0 for
        // rows 3 and 4.
        browse_test::write_store(dir,
                                 {{sj(u8"仕事"), "plain", 1},
                                  {sj(u8"仕事"), "secret", 2, secret},
                                  {sj(u8"仕事"), "secret, no body", 0, secret},
                                  {sj(u8"趣味"), "no body", 0},
                                  {sj(u8"趣味"), "32000", 5},
                                  {sj(u8"趣味"), "32001", 6},
                                  {sj(u8"趣味"), "gone", 7},
                                  {sj(u8"趣味"), "no line end", 8},
                                  {sj(u8"趣味"), "secret, gone", 9, secret},
                                  {sj(u8"趣味"), "folder", 10}},
                                 {sj(u8"仕事"), sj(u8"趣味")});
        dir.write("memo/m0000001.txt", sj(u8"一行目\r\n\r\n三行目\r\n"));
        dir.write("memo/m0000002.txt", sj(u8"秘密の本文\r\n"));
        // The line end counts towards the size: 31998 + 2 is exactly 32000, and the next file is
        // one byte over.
        dir.write("memo/m0000005.txt", QByteArray(31998, 'x') + "\r\n");
        dir.write("memo/m0000006.txt", QByteArray(31999, 'x') + "\r\n");
        dir.write("memo/m0000008.txt", sj(u8"一行目\r\n最後の行"));
        // A folder under the body file's name exists but cannot be read as a file, which is a
        // different failure from row 7.
        ASSERT_TRUE(QDir(dir.filePath("memo")).mkdir("m0000010.txt"));
        ASSERT_TRUE(app.start(dir));
    }
    QByteArray show(int row) {
        app.main().clickRow("Grid1", row);
        return app.main().text("Text1");
    }
    // Written straight into the running store, so it takes effect at the next click without a
    // restart.
    void set_password() { app.store.settings[0] = "stored"; }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST(MemoViewer, SecretNoticeIsTheTwoLinesCharacterForCharacter) {
    // Full-width and ordinary spaces look alike in a source line, so the notice is put together
    // from counted runs of each.
    const QByteArray stars = sj(u8"★☆★");
    const QByteArray line1 = full_width_spaces(1) + stars + " " +
                             sj(u8"このメモを見るには、［ﾒﾓ編集］ボタンをクリックして") + " " +
                             stars;
    const QByteArray line2 = full_width_spaces(1) + stars + " " +
                             sj(u8"パスワードを入力してください") + " " + full_width_spaces(3) +
                             QByteArray(19, ' ') + full_width_spaces(1) + stars +
                             full_width_spaces(1);
    // One line end between the two lines and none after the second.
    EXPECT_EQ(browse::secret_notice(), line1 + "\r\n" + line2);
}

TEST_F(MemoViewerTest, ShowsBodiesLessTheirFinalLineEnd) {
    // Just the last line end goes; the blank line in the middle stays. Row 8 has no final line end
    // and loses nothing.
    EXPECT_EQ(show(1), sj(u8"一行目\r\n\r\n三行目"));
    EXPECT_EQ(show(8), sj(u8"一行目\r\n最後の行"));
    EXPECT_EQ(show(5), QByteArray(31998, 'x'));
}

TEST_F(MemoViewerTest, SecretMemoShowsItsBodyOnlyWhileNoPasswordIsSet) {
    EXPECT_EQ(show(2), sj(u8"秘密の本文"));
    set_password();
    EXPECT_EQ(show(2), browse::secret_notice());
    EXPECT_EQ(show(1), sj(u8"一行目\r\n\r\n三行目"));
    // Row 3 has no body at all and is masked all the same; clicking it a second time must not
    // change that.
    EXPECT_EQ(show(3), browse::secret_notice());
    EXPECT_EQ(show(3), browse::secret_notice());
    // No message: the body file of a masked memo is not even looked for.
    EXPECT_EQ(show(9), browse::secret_notice());
}

TEST_F(MemoViewerTest, RowsWithoutABodyEmptyTheViewer) {
    // Row 4 is a memo without a body; 0, 11 and 12 are no memos, as the table has ten.
    for (int row : {0, 4, 11, 12}) {
        ASSERT_FALSE(show(1).isEmpty());
        EXPECT_EQ(show(row), QByteArray()) << row;
    }
}

TEST_F(MemoViewerTest, BodyOverTheLimitIsRefusedWithTheSizeMessage) {
    show(1);
    // The message is announced before the click, because it comes up during it.
    app.platform.expectMessage(sj(u8"m0000006.txtファイルは３２ｋＢを越えています。"), ui::MB_STOP,
                               sj(u8"メモファイルのサイズを確認して下さい。"));
    EXPECT_EQ(show(6), QByteArray());
}

TEST_F(MemoViewerTest, BodyFileThatCannotBeReadIsReportedAndTheViewerEmptied) {
    show(1);
    app.platform.expectMessage(sj(u8"ファイルが見つかりません"), ui::MB_OK, store::app_title());
    EXPECT_EQ(show(7), QByteArray());

    show(1);
    // The message names the file with the platform's own separators, so the expected path is
    // converted the same way.
    const QString folder = QDir::toNativeSeparators(store::body_path(app.store, 10));
    app.platform.expectMessage(
        text::encodeLossy(
            QStringLiteral(
                "ファイル「%1」を読み込めませんでした。\r\n理由: ファイルではなくフォルダです")
                .arg(folder)),
        ui::MB_OK, store::app_title());
    EXPECT_EQ(show(10), QByteArray());
}

TEST_F(MemoViewerTest, RowOfAFilteredListShowsItsOwnMemo) {
    // Rows 4 to 10 of the table become rows 1 to 7. Row 1 is then "no body", row 5 "no line end",
    // row 6 "secret, gone", and row 8 lies behind the end.
    app.main().pick("Combo1", 2);
    set_password();
    EXPECT_EQ(show(1), QByteArray());
    EXPECT_EQ(show(5), sj(u8"一行目\r\n最後の行"));
    EXPECT_EQ(show(6), browse::secret_notice());
    EXPECT_EQ(show(8), QByteArray());
}

TEST_F(MemoViewerTest, TypingIntoTheViewerChangesNothing) {
    const QByteArray body = show(1);
    app.main().type("Text1", "abc\b\b\r\t" + sj(u8"あ漢ｶ"));
    EXPECT_EQ(app.main().text("Text1"), body);
}

TEST_F(MemoViewerTest, RefillingTheListEmptiesTheViewerAndKeepsTheRow) {
    show(2);
    // Unlike a filter, a sort empties the viewer, although row 2 is still the current one.
    app.main().click("Menu_narabe_bunrui");
    EXPECT_EQ(app.main().text("Text1"), QByteArray());
    EXPECT_EQ(app.main().currentRow("Grid1"), 2);
}

} // namespace
