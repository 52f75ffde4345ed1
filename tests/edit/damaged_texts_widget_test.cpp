/*
 * Checks on real widgets that texts holding bytes which are no character survive being shown,
 * corrected and filtered. One test saves three corrections in a row on the same memo, each
 * starting from what the previous one left, and compares the files with raw bytes. The other steps
 * through the category filter and expects a damaged category to find its own memo. Comparisons use
 * the stored bytes where possible, since the shown text has a replacement character in place of a
 * broken byte.
 */
#include "store/store_files.h"
#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fake::index_record;
using text::sj;

// A hand-edited index: each text of the memo holds bytes that are no character.
const QByteArray DATE = "2026/12/\xFF"
                        "1";
const QByteArray CATEGORY = sj(u8"仕") + "\xFD";
// The first two bytes are あ, 0x80 is no character and 0x41 is A, so the title box shows あ, a
// replacement character and A.
const QByteArray TITLE = "\x82\xA0\x80\x41";
const QByteArray KOUSIN = "26/12/01 10:00:00";

class DamagedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_memo_folder(dir,
                                index_record(DATE, CATEGORY, TITLE, 1, KOUSIN) +
                                    index_record("2026/12/02", sj(u8"仕事"), "other", 0, KOUSIN),
                                {sj(u8"全部"), sj(u8"仕事"), CATEGORY}, {{1, "body"}});
        // Taken before the program starts, so that a change made on loading would be noticed as
        // well.
        bunrui = dir.read("bunrui.dat");
        ASSERT_TRUE(app.start(dir));
    }

    // Opens "訂正" on the first memo, lets act change the dialog, then presses "登録".
    void correct(const std::function<void(QWidget&)>& act) {
        qt_testing::when_modal("F_kinyu", [act](QWidget& dialog) {
            act(dialog);
            QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        app.clickRow(row_of_first());
        QTest::mouseClick(app.main()->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    }

    // Looks the row up by the raw title bytes instead of trusting its position in the list. Row 1
    // is the fallback when no row has that title.
    int row_of_first() {
        for (int row = 1; row <= app.window().gridRowCount("Grid1"); ++row)
            if (app.window().gridCell("Grid1", row, 2) == TITLE)
                return row;
        return 1;
    }

    // The update time is taken from the record in the store, so the expected bytes do not depend
    // on when a correction was saved.
    QByteArray first_memo_as_stored(const QByteArray& title, const QByteArray& secret) {
        for (const store::MemoRecord& memo : app.store.memos)
            if (memo.memo_no == 1)
                return index_record(DATE, CATEGORY, title, 1, memo.kousin, secret);
        return {};
    }

    fake::StoreDir dir;
    QByteArray bunrui;
    qt_testing::QtApp app;
};

TEST_F(DamagedTexts, ACorrectionKeepsEveryByteTheUserLeftAlone) {
    // Only the check box changes here, which adds the SECRET mark; date, category and title must
    // come back with their broken bytes.
    correct([](QWidget& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("Text3")->text(), QStringLiteral("あ\uFFFDA"));
        QTest::mouseClick(dialog.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    });
    EXPECT_TRUE(
        dir.read("kotav.dat").startsWith(first_memo_as_stored(TITLE, store::secret_mark())));

    // The mark set by the first correction is still expected, as this one edits only the body. The
    // body gains its closing CR LF on saving.
    correct([](QWidget& dialog) {
        ASSERT_TRUE(qt_testing::click_into(*dialog.findChild<QPlainTextEdit*>("Text1")));
        qt_testing::type(QStringLiteral("x"));
    });
    EXPECT_TRUE(
        dir.read("kotav.dat").startsWith(first_memo_as_stored(TITLE, store::secret_mark())));
    EXPECT_EQ(dir.read("memo/m0000001.txt"), "xbody\r\n");

    // Typing beside a broken byte leaves it as it was; only what was typed is new.
    correct([](QWidget& dialog) {
        // The check box is clicked a second time below, which takes the mark away again; hence the
        // empty mark in the records expected afterwards.
        auto* title = dialog.findChild<QLineEdit*>("Text3");
        ASSERT_TRUE(qt_testing::click_into(*title));
        qt_testing::press(Qt::Key_Home);
        qt_testing::type(QStringLiteral("X"));
        qt_testing::press(Qt::Key_End);
        qt_testing::type(QStringLiteral("Y"));
        QTest::mouseClick(dialog.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    });
    // The four original bytes stay unbroken between the two typed letters.
    const QByteArray edited = "X" + TITLE + "Y";
    EXPECT_TRUE(dir.read("kotav.dat").startsWith(first_memo_as_stored(edited, {})));
    EXPECT_EQ(dir.read("bunrui.dat"), bunrui);

    // What the exit save will write.
    EXPECT_TRUE(store::index_bytes(app.store).startsWith(first_memo_as_stored(edited, {})));
    EXPECT_EQ(store::bunrui_bytes(app.store), bunrui);
}

TEST_F(DamagedTexts, TheCategoryFilterFindsTheMemosOfADamagedCategory) {
    auto* filter = app.main()->findChild<QComboBox*>("Combo1");
    ASSERT_TRUE(filter);
    ASSERT_TRUE(app.activate());
    // The click gives the filter the keyboard focus; the Down keys below go to whatever has it.
    QTest::mouseClick(filter->lineEdit(), Qt::LeftButton);
    // The order must match the category list: from 全部 the first Down reaches 仕事 and the second the
    // damaged category.
    for (const QByteArray& category : {sj(u8"仕事"), CATEGORY}) {
        SCOPED_TRACE(category.toHex().toStdString());
        qt_testing::press(Qt::Key_Down);
        EXPECT_EQ(app.window().text("Combo1"), category);
        // Each of the two categories has exactly one memo. Matching by anything looser than the
        // bytes could list the wrong one.
        ASSERT_EQ(app.window().gridRowCount("Grid1"), 1);
        EXPECT_EQ(app.window().gridCell("Grid1", 1, 0), category);
    }
}

} // namespace
