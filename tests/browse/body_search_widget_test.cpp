/*
 * Drives the main window's search over memo bodies with real mouse, key and input method events,
 * then reads the list, the count label and the viewer. The fixture writes the folder before the
 * program starts and looks the widgets up afterwards, since they exist only then. Searches set off
 * by typing are polled for, while those set off by the button are read at once. The tests also
 * follow the keyword history, which typing alone must leave as it was.
 */
#include "browse_fixture.h"
#include "support/qt_app.h"
#include "support/qt_input.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

namespace {

using browse_test::listed_titles;
using text::sj;
using Titles = std::vector<QByteArray>;

// The real window layer on four memos, the words to find in their bodies.
class BodySearchWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // The last number names the body file. "Kaigi" has 0 and gets no body, so only its title
        // can match.
        browse_test::write_store(dir,
                                 {{sj(u8"仕事"), sj(u8"打ち合わせ"), 1},
                                  {sj(u8"仕事"), sj(u8"買い物"), 2},
                                  {sj(u8"趣味"), sj(u8"旅行"), 3},
                                  {sj(u8"趣味"), "Kaigi", 0}},
                                 {sj(u8"仕事"), sj(u8"趣味")});
        // The kanji 会議 stands here twice and カイギ once, which lets the tests tell a search by
        // reading from a search by exact characters.
        dir.write("memo/m0000001.txt", sj(u8"会議の前に\r\nカイギ室を予約、会議の後は昼食\r\n"));
        dir.write("memo/m0000002.txt", sj(u8"ﾃﾞｼﾞｶﾒと電池\r\n"));
        dir.write("memo/m0000003.txt", sj(u8"東京から京都へ\r\n"));
        ASSERT_TRUE(app.start(dir));
        ASSERT_TRUE(app.activate());
        check = app.main()->findChild<QCheckBox*>("Check1");
        combo = app.main()->findChild<QComboBox*>("Combo2");
        viewer = app.main()->findChild<QPlainTextEdit*>("Text1");
        ASSERT_TRUE(check && combo && viewer);
    }

    Titles listed() {
        Titles titles;
        // Grid rows count from 1 and column 2 holds the title. With no rows the result is empty
        // and equals Titles{}.
        for (int row = 1; row <= app.window().gridRowCount("Grid1"); ++row)
            titles.push_back(app.window().gridCell("Grid1", row, 2));
        return titles;
    }
    void check_the_box() {
        QTest::mouseClick(check, Qt::LeftButton);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(check->isChecked());
    }
    // Letters are keys; Japanese comes from an input method.
    void type_keyword(const QString& keyword) {
        ASSERT_TRUE(qt_testing::click_into(*combo));
        if (keyword.toLatin1() == keyword.toUtf8())
            qt_testing::type(keyword);
        else
            qt_testing::commit(keyword);
    }
    QString label3() { return app.main()->findChild<QLabel*>("Label3")->text(); }

    // Members are destroyed in reverse order, so the folder outlives the program that runs on it.
    fake::StoreDir dir;
    qt_testing::QtApp app;
    QCheckBox* check = nullptr;
    QComboBox* combo = nullptr;
    QPlainTextEdit* viewer = nullptr;
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(BodySearchWidgets, TypingRefinesTheListAndRecordsNothing) {
    // A copy, so that a change made by the typing below would show in the comparison.
    const auto history = app.store.keyword_history;
    check_the_box();
    type_keyword(QStringLiteral("kaigi"));
    // The first memo matches by カイギ in its body, the last by its title.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"打ち合わせ"), "Kaigi"}; }));
    EXPECT_EQ(label3(), QStringLiteral("2件"));
    // The space splits the keyword into words that must all match. "kaigi 予約" stands nowhere as
    // one string, yet the first memo has both parts.
    qt_testing::type(QStringLiteral(" "));
    qt_testing::commit(QStringLiteral("予約"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"打ち合わせ")}; }));
    EXPECT_EQ(label3(), QStringLiteral("1件"));
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(app.store.keyword_history, history);

    // The count is spoken by a notification while the focus stays in the box.
    QWidget* announcer = app.main()->findChild<QWidget*>("Announcer");
    ASSERT_TRUE(announcer);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("1件"));
}

TEST_F(BodySearchWidgets, NothingIsSearchedWhileAnInputMethodComposes) {
    check_the_box();
    ASSERT_TRUE(qt_testing::click_into(*combo));
    // Text under composition is preedit only and does not enter the field's own text until it is
    // committed.
    QInputMethodEvent composing(QStringLiteral("でんち"), {});
    QCoreApplication::sendEvent(QApplication::focusWidget(), &composing);
    // 電 alone would already cut the list to 買い物, so four rows below prove that no search ran on
    // the half-finished word.
    qt_testing::commit(QStringLiteral("電"));
    QInputMethodEvent more(QStringLiteral("ち"), {});
    QCoreApplication::sendEvent(QApplication::focusWidget(), &more);
    // Polling cannot show that something does not happen; the fixed wait gives a delayed search
    // time to appear.
    QTest::qWait(600);
    EXPECT_EQ(listed().size(), 4u);
    qt_testing::commit(QStringLiteral("池"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"買い物")}; }));
}

TEST_F(BodySearchWidgets, SearchButtonRecordsTheKeyword) {
    check_the_box();
    type_keyword(QStringLiteral("でじかめ"));
    QTest::mouseClick(app.main()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // Read without waiting, because the search is done when the click returns. Full-width hiragana
    // finds the half-width katakana ﾃﾞｼﾞｶﾒ.
    EXPECT_EQ(listed(), Titles{sj(u8"買い物")});
    EXPECT_EQ(app.store.keyword_history[0], sj(u8"でじかめ"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("でじかめ"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("でじかめ"));
    EXPECT_EQ(label3(), QStringLiteral("1件"));
    // The count names no control beside it.
    EXPECT_EQ(app.main()->findChild<QLabel*>("Label3")->buddy(), nullptr);
}

TEST_F(BodySearchWidgets, ShortcutSwitchesTheSearchWithTheFocusInTheBox) {
    type_keyword(QStringLiteral("toukyou"));
    // The key goes to the focused field, not to the check box, and the keyword already there is
    // searched at once: "toukyou" finds 東京.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->isChecked(); }));
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(listed(), Titles{sj(u8"旅行")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check->isChecked(); }));
    // Switching back searches again in the ordinary way. No title holds "toukyou", so the list is
    // empty instead of showing all four memos, and the count is cleared.
    EXPECT_EQ(listed(), Titles{});
    EXPECT_EQ(label3(), QString());
}

TEST_F(BodySearchWidgets, ViewerSelectsTheFirstHitAndF3MovesOn) {
    check_the_box();
    type_keyword(QStringLiteral("会議"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"打ち合わせ")}; }));
    app.clickRow(1);
    // CR LF is shown as one line break and the last one is dropped, which the offsets below depend
    // on.
    ASSERT_EQ(viewer->toPlainText(), QStringLiteral("会議の前に\nカイギ室を予約、会議の後は昼食"));
    EXPECT_EQ(viewer->textCursor().selectionStart(), 0);
    EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("会議"));
    // One highlight for each 会議; カイギ is not a hit for the kanji.
    EXPECT_EQ(viewer->extraSelections().size(), 2);

    ASSERT_TRUE(qt_testing::click_into(*viewer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    // The first line takes 5 characters and its break 1, then カイギ室を予約、 takes 8, so the second hit
    // starts at 14.
    EXPECT_EQ(viewer->textCursor().selectionStart(), 14);
    EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("会議"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(viewer->textCursor().selectionStart(), 0);
    // A typed letter must not change the body shown.
    qt_testing::type(QStringLiteral("x"));
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("会議の前に\nカイギ室を予約、会議の後は昼食"));
}

TEST_F(BodySearchWidgets, BodyRewrittenOnDiskIsFoundByItsNewTextOnly) {
    check_the_box();
    type_keyword(QStringLiteral("電池"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"買い物")}; }));
    // The search above has already read this body; text remembered from then would still match 電池.
    dir.write("memo/m0000002.txt", sj(u8"ﾃﾞｼﾞｶﾒと三脚\r\n"));
    QTest::mouseClick(app.main()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(listed(), Titles{});
    EXPECT_EQ(label3(), QStringLiteral("見つかりません"));
    ASSERT_TRUE(qt_testing::click_into(*combo));
    // Selecting everything makes the commit replace 電池; otherwise the keyword could become 電池三脚.
    combo->lineEdit()->selectAll();
    qt_testing::commit(QStringLiteral("三脚"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == Titles{sj(u8"買い物")}; }));
}

} // namespace
