#include "ui_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

class ComboTest : public ::testing::Test {
protected:
    ComboTest()
        : window(platform.createWindow(
              dialog_layout(
                  {{"Combo1", ControlKind::ComboBox, {}, 0, 0, 2400, 390, 0, sj(u8"分類")},
                   {"Command1", ControlKind::Button, sj(u8"OK"), 0, 600, 900, 375, 1}}),
              nullptr)) {
        for (const char8_t* entry : {u8"全部", u8"仕事", u8"趣味"})
            window->addItem("Combo1", sj(entry));
        // Notes the text as it stands when the handler runs, so picked shows both how often it ran
        // and that the field had already changed by then.
        window->onClick("Combo1", [this] { picked.push_back(window->text("Combo1")); });
        combo = child<QComboBox>(*window, "Combo1");
    }

    // A click into the field, as the user gives the combo box the focus; the widget that
    // then holds the focus is where the window system delivers keys.
    QWidget* clickIntoField() {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        return QApplication::focusWidget();
    }

    // The window is created through platform in the constructor, so platform has to come first
    // here; it is also destroyed last.
    QtPlatform platform;
    std::unique_ptr<Window> window;
    QComboBox* combo = nullptr;
    std::vector<QByteArray> picked;
};

TEST_F(ComboTest, AddingEntriesLeavesTheFieldAlone) {
    EXPECT_EQ(window->itemCount("Combo1"), 3);
    EXPECT_EQ(window->itemText("Combo1", 2), sj(u8"趣味"));
    // A plain QComboBox makes the first entry added to an empty box the current one; here nothing
    // may be selected and the field stays empty.
    EXPECT_EQ(window->currentIndex("Combo1"), -1);
    EXPECT_EQ(window->text("Combo1"), QByteArray());
    EXPECT_TRUE(picked.empty());
}

TEST_F(ComboTest, SelectingFromTheProgramRunsTheHandlerEvenForTheSameEntry) {
    window->setCurrentIndex("Combo1", 1);
    EXPECT_EQ(window->currentIndex("Combo1"), 1);
    window->setText("Combo1", sj(u8"書きかけ"));
    // Entry 1 is still the last one picked, and QComboBox reports no change for the same index,
    // yet the handler has to run again and the half-typed text has to give way to the entry.
    window->setCurrentIndex("Combo1", 1);
    EXPECT_EQ(picked, (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"仕事")}));
    EXPECT_EQ(window->text("Combo1"), sj(u8"仕事"));
}

TEST_F(ComboTest, NeitherEnterNorLeavingTheFieldAddsOrPicksAnEntry) {
    show_and_wait(*window);
    // One text is new and the other equals an existing entry. By default an editable QComboBox
    // adds the first on Enter; here neither may change the list or the selection.
    for (const char8_t* typed : {u8"新しい分類", u8"趣味"}) {
        window->setText("Combo1", {});
        QWidget* focus = clickIntoField();
        // Japanese text has no key of its own, so the event carries the text with an unknown key
        // code.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, utf8(typed), Qt::NoModifier);
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter);
        // The click on the button takes the focus out of the field, which is the leaving the test
        // is about.
        QTest::mouseClick(child<QPushButton>(*window, "Command1"), Qt::LeftButton);
        EXPECT_EQ(window->itemCount("Combo1"), 3);
        EXPECT_EQ(window->text("Combo1"), sj(typed));
        EXPECT_EQ(window->currentIndex("Combo1"), -1);
    }
    EXPECT_TRUE(picked.empty());
    window->close();
}

// The window system hands keys to the combo box, which passes them on to its field past
// any event filter there; a key sent to the field itself must not be missed either.
TEST_F(ComboTest, EveryKeyReachesTheHandlerOnceWhereverItIsDelivered) {
    show_and_wait(*window);
    QByteArray handed;
    // What the handler returns goes into the field in place of what was typed: a becomes ア, x is
    // swallowed by the empty result, and the rest passes unchanged.
    window->onKeyPress("Combo1", [&](const QByteArray& typed) {
        handed += typed;
        if (typed == "a")
            return sj(u8"ア");
        if (typed == "x")
            return QByteArray();
        return typed;
    });
    QWidget* focus = clickIntoField();
    // Both receivers get the same input, with the field and the record cleared in between, so a
    // key missed or handled twice shows up for either one.
    for (QWidget* receiver : {focus, static_cast<QWidget*>(combo->lineEdit())}) {
        SCOPED_TRACE(receiver == combo ? "combo box" : "field");
        window->setText("Combo1", {});
        handed.clear();
        for (char key : {'a', 'b', 'x'})
            QTest::keyClick(receiver, key);
        QTest::keyClick(receiver, Qt::Key_Backspace);
        QTest::keyClick(receiver, Qt::Key_Return);
        QInputMethodEvent commit;
        commit.setCommitString(utf8(u8"秘"));
        QApplication::sendEvent(receiver, &commit);
        EXPECT_EQ(handed, "abx\b\r" + sj(u8"秘"));
        // a, b and x leave アb, Backspace takes the b away, Return adds nothing, and the committed
        // 秘 follows.
        EXPECT_EQ(window->text("Combo1"), sj(u8"ア秘"));
    }
    EXPECT_TRUE(picked.empty());
    window->close();
}

TEST_F(ComboTest, PickingFromTheListWithKeysOrMouseRunsTheHandler) {
    show_and_wait(*window);
    window->setCurrentIndex("Combo1", 0);
    // Selecting from the program has run the handler already; only the user's picks should count
    // from here.
    picked.clear();
    QTest::keyClick(clickIntoField(), Qt::Key_Down);
    EXPECT_EQ(picked, std::vector<QByteArray>{sj(u8"仕事")});

    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    // Positions are known once the list is visible, and they are relative to its viewport, which
    // is why the click goes there and not to the list itself.
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(picked, (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味")}));
    EXPECT_EQ(window->currentIndex("Combo1"), 2);
    window->close();
}

// An entry of a damaged category file comes into the field as it is, and reads back as its
// own bytes, also once the user has typed after it.
TEST_F(ComboTest, PickingAnEntryWithBytesThatAreNoCharacterKeepsThem) {
    const QByteArray damaged = sj(u8"仕") + "\xfd";
    window->addItem("Combo1", damaged);
    show_and_wait(*window);
    // The damaged entry is at index 3, so one Down from index 2 reaches it by the user's way.
    window->setCurrentIndex("Combo1", 2);
    picked.clear();
    QWidget* focus = clickIntoField();
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), utf8(u8"仕\uFFFD"));
    EXPECT_EQ(picked, std::vector<QByteArray>{damaged});
    QTest::keyClick(focus, Qt::Key_End);
    QTest::keyClick(focus, 'x');
    // The field can only show U+FFFD for the byte FD, and that character has no way back to it, so
    // the original bytes must be kept beside the shown text even while the user goes on typing.
    EXPECT_EQ(window->text("Combo1"), damaged + "x");
    EXPECT_TRUE(no_modal_left());
    window->close();
}

TEST_F(ComboTest, RemovingTheSelectedEntryLeavesNothingSelected) {
    window->setCurrentIndex("Combo1", 1);
    // The entry after it moves up to index 1 and must not become selected by that; the text in the
    // field stays.
    window->removeItem("Combo1", 1);
    EXPECT_EQ(window->itemCount("Combo1"), 2);
    EXPECT_EQ(window->currentIndex("Combo1"), -1);
    EXPECT_EQ(window->text("Combo1"), sj(u8"仕事"));
}

// All entries replaced at once, as a refill after the categories changed: each keeps its own
// bytes, nothing is selected and nothing the user typed in the field is lost.
TEST_F(ComboTest, ReplacingEveryEntryLeavesNothingSelectedAndTheFieldAsItWas) {
    window->setCurrentIndex("Combo1", 1);
    window->setText("Combo1", sj(u8"書きかけ"));
    const QByteArray damaged = sj(u8"仕") + "\xfd";
    window->setItems("Combo1", {sj(u8"全部"), damaged, sj(u8"旅行")});
    EXPECT_EQ(window->itemCount("Combo1"), 3);
    EXPECT_EQ(window->itemText("Combo1", 1), damaged);
    EXPECT_EQ(window->itemText("Combo1", 2), sj(u8"旅行"));
    EXPECT_EQ(window->currentIndex("Combo1"), -1);
    EXPECT_EQ(window->text("Combo1"), sj(u8"書きかけ"));
    EXPECT_EQ(picked, std::vector<QByteArray>{sj(u8"仕事")});
    window->setCurrentIndex("Combo1", 1);
    EXPECT_EQ(window->text("Combo1"), damaged);
}

} // namespace
} // namespace ui::qt::testing
