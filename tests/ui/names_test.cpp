/*
 * Checks that controls and menus can be found by their layout names and that assistive tools are
 * given a readable name for them. One window is built with a control of each listed kind, and
 * others from a shared menu tree; the widgets are then looked up by object name and compared with
 * the layout. The last tests trigger or open menu entries and follow the click handlers. A
 * triggered item runs its handler later, from the event loop, so those tests have to let the loop
 * run before they look.
 */
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "text/sjis.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

struct NamedControl {
    const char* name;
    ControlKind kind;
    // Compared with inherits(), so a class derived from the Qt class named here passes too.
    const char* widgetClass;
    QString accessible;
};

class NamesTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

TEST_F(NamesTest, EveryControlKindCarriesItsNameAndAccessibleName) {
    // One table serves twice: first to build the layout, then to check the widgets made from it.
    const std::vector<NamedControl> cases{
        {"Label1", ControlKind::Label, "QLabel", utf8(u8"分類")},
        {"Command1", ControlKind::Button, "QPushButton", utf8(u8"検索")},
        {"Check1", ControlKind::CheckBox, "QCheckBox", utf8(u8"秘密")},
        {"List1", ControlKind::ListBox, "QListWidget", utf8(u8"分類の一覧")},
        {"Combo1", ControlKind::ComboBox, "QComboBox", utf8(u8"検索ｷｰﾜｰﾄﾞ")},
        {"Text1", ControlKind::TextBox, "QLineEdit", utf8(u8"題名")},
        {"Text2", ControlKind::TextArea, "QPlainTextEdit", utf8(u8"メモの内容")},
        {"Text3", ControlKind::PasswordBox, "QLineEdit", utf8(u8"パスワード")},
        {"Text4", ControlKind::KeyCapture, "QLineEdit", utf8(u8"確認")},
        {"Grid1", ControlKind::Grid, "QTableView", utf8(u8"メモの一覧")},
    };
    std::vector<ControlLayout> controls;
    int top = 0;
    for (const NamedControl& c : cases) {
        // These kinds show a caption, and their accessible name has to come from it. The other
        // kinds get theirs from the separate last field of the layout, so each control is given
        // its name in just one of the two places.
        const bool captioned = c.kind == ControlKind::Label || c.kind == ControlKind::Button ||
                               c.kind == ControlKind::CheckBox;
        // Layouts hold encoded bytes while Qt reports a QString, so the expected name is encoded
        // on the way in and compared as it stands on the way out.
        const QByteArray name = text::encode(c.accessible).bytes;
        controls.push_back({c.name, c.kind, captioned ? name : QByteArray(), 60, top, 1500, 300, -1,
                            captioned ? QByteArray() : name});
        // Controls are 300 high, so a step of 330 leaves a gap of 30 between neighbours and none
        // overlap.
        top += 330;
    }
    auto window = platform.createWindow(dialog_layout(controls), nullptr);
    for (const NamedControl& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = child<QWidget>(*window, c.name);
        // Stops here for a missing widget, as the lines below would use a null pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(c.widgetClass));
        EXPECT_EQ(widget->accessibleName(), c.accessible);
    }
    // The field of a combo box reports its text alone; the name is the combo box's.
    EXPECT_TRUE(child<QComboBox>(*window, "Combo1")->lineEdit()->accessibleName().isEmpty());
}

// The tree covers the shapes a menu can take: plain items, a submenu inside a menu, and an entry
// with neither caption nor children, which becomes a separator.
WindowLayout menu_layout() {
    WindowLayout layout = dialog_layout({}, Frame::Resizable);
    layout.menus = {
        {"Menu_file", sj(u8"ﾌｧｲﾙ"), {{"Menu_insatu", sj(u8"印刷")}, {"Menu_end", sj(u8"終了")}}},
        {"menu_hensyu",
         sj(u8"編集"),
         {{"Menu_narabe",
           sj(u8"並べ替え"),
           {{"Menu_narabi_kousin", sj(u8"更新日順")}, {"Menu_narabe_bunrui", sj(u8"分類順")}}},
          {"Menu_bar2", {}},
          {"menu_bunrui", sj(u8"分類")}}},
    };
    return layout;
}

TEST_F(NamesTest, MenusAndTheirItemsCarryNamesAndCaptions) {
    auto window = platform.createWindow(menu_layout(), nullptr);
    auto* frame = qobject_cast<QMainWindow*>(qt(*window).widget());
    ASSERT_NE(frame, nullptr);

    const std::vector<std::pair<const char*, QString>> menus{
        {"Menu_file", utf8(u8"ﾌｧｲﾙ")},
        {"menu_hensyu", utf8(u8"編集")},
        {"Menu_narabe", utf8(u8"並べ替え")},
    };
    for (const auto& [name, caption] : menus) {
        SCOPED_TRACE(name);
        // A menu and the action that opens it carry the same object name, so the type given to
        // findChild() decides which of the two is found.
        auto* menu = frame->findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), caption);
        EXPECT_EQ(menu->accessibleName(), caption);
        EXPECT_EQ(menu->menuAction()->objectName(), QString::fromLatin1(name));
    }
    const QList<QAction*> top = frame->menuBar()->actions();
    // The submenu hangs below the second menu and must not show up on the bar, so three named
    // menus give two entries here.
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), utf8(u8"ﾌｧｲﾙ"));

    const std::vector<std::pair<const char*, QString>> items{
        {"Menu_insatu", utf8(u8"印刷")},
        {"Menu_end", utf8(u8"終了")},
        {"Menu_narabi_kousin", utf8(u8"更新日順")},
        {"Menu_narabe_bunrui", utf8(u8"分類順")},
        {"menu_bunrui", utf8(u8"分類")},
    };
    for (const auto& [name, caption] : items) {
        SCOPED_TRACE(name);
        auto* action = frame->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), caption);
        EXPECT_FALSE(action->isSeparator());
    }
    auto* separator = frame->findChild<QAction*>(QStringLiteral("Menu_bar2"));
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    auto* edit = frame->findChild<QMenu*>(QStringLiteral("menu_hensyu"));
    // A submenu takes a place among its parent's actions: "Menu_narabe" is at 0, the separator at
    // 1 and "menu_bunrui" at 2.
    EXPECT_EQ(edit->actions().indexOf(separator), 1);
}

TEST_F(NamesTest, TriggeringAMenuItemRunsItsClickHandler) {
    auto window = platform.createWindow(menu_layout(), nullptr);
    std::vector<std::string> clicked;
    // The name is captured by value because the loop variable is gone by the time a handler runs.
    for (const char* name : {"Menu_insatu", "Menu_end", "Menu_narabe_bunrui", "menu_bunrui"})
        window->onClick(name, [&clicked, name] { clicked.emplace_back(name); });
    QWidget* frame = qt(*window).widget();
    frame->findChild<QAction*>(QStringLiteral("Menu_narabe_bunrui"))->trigger();
    frame->findChild<QAction*>(QStringLiteral("Menu_end"))->trigger();
    EXPECT_TRUE(clicked.empty()) << "the handler runs after the trigger has returned";
    // Waiting runs the event loop, which lets the two postponed handlers through. They must come
    // in the order of the triggers, which is not the order in which the handlers were set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.size() == 2; }));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Menu_narabe_bunrui", "Menu_end"}));
}

TEST_F(NamesTest, OpeningAMenuRunsItsClickHandlerFirst) {
    auto window = platform.createWindow(menu_layout(), nullptr);
    int opened = 0;
    window->onClick("Menu_file", [&] { ++opened; });
    show_and_wait(*window);
    auto* menu = qt(*window).widget()->findChild<QMenu*>(QStringLiteral("Menu_file"));
    // popup() returns at once, unlike exec(), so the test can go on and wait for the menu to
    // appear.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // Exactly one run is expected; a handler tied to more than one signal of the opening menu
    // would count twice.
    EXPECT_EQ(opened, 1);
    menu->hide();
    window->close();
}

} // namespace
} // namespace ui::qt::testing
