#include "ui_test_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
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
                  {{"Combo1", ControlKind::ComboBox, {}, 0, 0, 2400, 390, 0, sj(u8"分類")}}),
              nullptr)) {
        for (const char8_t* entry : {u8"全部", u8"仕事", u8"趣味"})
            window->addItem("Combo1", sj(entry));
        window->onClick("Combo1", [this] { picked.push_back(window->text("Combo1")); });
        combo = child<QComboBox>(*window, "Combo1");
    }

    QtPlatform platform;
    std::unique_ptr<Window> window;
    QComboBox* combo = nullptr;
    std::vector<QByteArray> picked;
};

TEST_F(ComboTest, AddingEntriesLeavesTheFieldAlone) {
    EXPECT_EQ(window->itemCount("Combo1"), 3);
    EXPECT_EQ(window->itemText("Combo1", 2), sj(u8"趣味"));
    EXPECT_EQ(window->currentIndex("Combo1"), -1);
    EXPECT_EQ(window->text("Combo1"), QByteArray());
    EXPECT_TRUE(picked.empty());
}

TEST_F(ComboTest, SelectingFromTheProgramRunsTheHandlerEvenForTheSameEntry) {
    window->setCurrentIndex("Combo1", 1);
    EXPECT_EQ(window->currentIndex("Combo1"), 1);
    window->setText("Combo1", sj(u8"書きかけ"));
    window->setCurrentIndex("Combo1", 1);
    EXPECT_EQ(picked, (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"仕事")}));
    EXPECT_EQ(window->text("Combo1"), sj(u8"仕事"));
}

TEST_F(ComboTest, EnterInTheFieldAddsNoEntryAndPicksNone) {
    show_and_wait(*window);
    QLineEdit* field = combo->lineEdit();
    for (const char8_t* typed : {u8"新しい分類", u8"趣味"}) {
        window->setText("Combo1", {});
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, utf8(typed), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        EXPECT_EQ(window->itemCount("Combo1"), 3);
        EXPECT_EQ(window->text("Combo1"), sj(typed));
    }
    EXPECT_TRUE(picked.empty());
    window->close();
}

TEST_F(ComboTest, PickingFromTheListWithKeysOrMouseRunsTheHandler) {
    show_and_wait(*window);
    window->setCurrentIndex("Combo1", 0);
    picked.clear();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(picked, std::vector<QByteArray>{sj(u8"仕事")});

    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(picked, (std::vector<QByteArray>{sj(u8"仕事"), sj(u8"趣味")}));
    EXPECT_EQ(window->currentIndex("Combo1"), 2);
    window->close();
}

TEST_F(ComboTest, RemovingTheSelectedEntryLeavesNothingSelected) {
    window->setCurrentIndex("Combo1", 1);
    window->removeItem("Combo1", 1);
    EXPECT_EQ(window->itemCount("Combo1"), 2);
    EXPECT_EQ(window->currentIndex("Combo1"), -1);
    EXPECT_EQ(window->text("Combo1"), sj(u8"仕事"));
}

} // namespace
} // namespace ui::qt::testing
