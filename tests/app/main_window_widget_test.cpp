#include "store/limits.h"
#include "support/qt_app.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using text::sj;

class MainWindowWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start(dir));
        window = &app.window();
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
    ui::qt::QtWindow* window = nullptr;
};

TEST_F(MainWindowWidgets, FirstStartShowsTheWelcomeMemoWithTheLaidOutList) {
    QWidget* main = window->widget();
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8(u8"【綴り丸】Ver.1.6 (1件)"));
    auto* grid = main->findChild<QTableView*>("Grid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(),
              QString::fromUtf8(u8"【綴り丸】ご利用のお礼"));
    QTRY_COMPARE(grid->columnWidth(2), 6515 / 15);
    QTest::qWait(300);
    EXPECT_EQ(grid->columnWidth(2), 6515 / 15);
    EXPECT_EQ(grid->columnWidth(0), 1500 / 15);
}

TEST_F(MainWindowWidgets, ResizingMovesAndGrowsTheControls) {
    const ui::Rect before = window->geometry();
    window->resize(before.width + 1500, before.height + 1500);
    QTRY_COMPARE(window->controlGeometry("Command6").left, 8280.0 + 1500);
    EXPECT_EQ(window->controlGeometry("Grid1").width, 9315.0 + 1500);
    EXPECT_EQ(window->controlGeometry("Text1").top, 3480.0 + 750);
    auto* grid = window->widget()->findChild<QTableView*>("Grid1");
    EXPECT_EQ(grid->width(), (9315 + 1500) / 15);
    EXPECT_EQ(grid->columnWidth(2), (6515 + 1500) / 15);

    window->resize(3000, 3000);
    QTRY_COMPARE(window->geometry().width, 9450.0);
    QTRY_COMPARE(window->geometry().height, 6975.0);
}

TEST_F(MainWindowWidgets, EveryControlAndMenuItemHasItsNameAndAnAccessibleName) {
    QWidget* main = window->widget();
    for (const char* name : {"Label1", "Label2", "Combo1", "Combo2", "Command1", "Grid1", "Text1",
                             "Command2", "Command3", "Command4", "Command5", "Command6"}) {
        QWidget* control = main->findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(main->findChild<QWidget*>("Combo2")->accessibleName(),
              QString::fromUtf8(u8"検索ｷｰﾜｰﾄﾞ"));
    QStringList actions;
    for (QAction* action : main->findChildren<QAction*>())
        if (!action->isSeparator())
            actions << action->objectName() + "=" + action->text();
    for (const char* item :
         {"Menu_insatu=印刷", "MENU_PASS=ﾊﾟｽﾜｰﾄﾞ設定", "Menu_end=終了",
          "Menu_narabi_kousin=更新日順", "Menu_narabe_bunrui=分類順", "Menu_narabe_hiduke=日付順",
          "menu_ikkatu=一括削除", "menu_bunrui=分類", "Menu_seiri=メモファイル整理"})
        EXPECT_TRUE(actions.contains(QString::fromUtf8(item))) << item;
}

// A screen reader reads a combo box by its name and its text field by the text it holds, so
// the empty keyword box sounds empty.
TEST_F(MainWindowWidgets, ComboBoxesKeepTheirNamesAndTheirFieldsReportOnlyTheirText) {
    struct Case {
        const char* name;
        QString caption;
        QString text;
    };
    for (const Case& c : {Case{"Combo1", QStringLiteral("分類"), QStringLiteral("全部")},
                          Case{"Combo2", QStringLiteral("検索ｷｰﾜｰﾄﾞ"), QString()}}) {
        SCOPED_TRACE(c.name);
        auto* combo = window->widget()->findChild<QComboBox*>(c.name);
        ASSERT_TRUE(combo);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name), c.caption);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(combo->lineEdit());
        EXPECT_EQ(field->text(QAccessible::Name), QString());
        EXPECT_EQ(field->text(QAccessible::Value), c.text);
    }
}

// Window managers that read the icon from the window show the picture the desktop entry
// names, whether or not the launcher was ever installed.
TEST_F(MainWindowWidgets, TheShownWindowCarriesTheIconOfTheDesktopEntry) {
    const QIcon icon = window->widget()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage installed(QDir::cleanPath(
        QStringLiteral(TEST_DATA_DIR) + "/../../share/icons/hicolor/48x48/apps/tsuzurimaru.png"));
    ASSERT_FALSE(installed.isNull());
    // A pixmap holds premultiplied pixels; compared in that form the pictures must be equal.
    EXPECT_EQ(icon.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
