#include "store/limits.h"
#include "support/qt_app.h"
#include "support/qt_input.h"
#include "support/qt_modal.h"
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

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

// How much wider and higher the client area is than on the desktop the window was drawn
// for; the controls keep to its edges, whatever frame this desktop draws.
ui::Size client_growth(const ui::qt::QtWindow& window) {
    const ui::Size client = window.clientSize();
    return {client.width - 9330, client.height - 6240};
}

TEST_F(MainWindowWidgets, FirstStartShowsTheWelcomeMemoWithTheLaidOutList) {
    QWidget* main = window->widget();
    EXPECT_EQ(main->windowTitle(), QString::fromUtf8(u8"【綴り丸】Ver.1.6 (1件)"));
    auto* grid = main->findChild<QTableView*>("Grid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(),
              QString::fromUtf8(u8"【綴り丸】ご利用のお礼"));
    const auto title_width = [&] {
        return std::lround((6515 + client_growth(*window).width) / 15);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->columnWidth(2) == title_width(); }));
    QTest::qWait(300);
    EXPECT_EQ(grid->columnWidth(2), title_width());
    EXPECT_EQ(grid->columnWidth(0), 1500 / 15);
    // The list ends one pixel short of the client area's right edge.
    EXPECT_EQ(grid->geometry().right(), grid->parentWidget()->width() - 2);
}

TEST_F(MainWindowWidgets, ResizingMovesAndGrowsTheControls) {
    const ui::Rect before = window->geometry();
    const ui::Size grown = client_growth(*window);
    window->resize(before.width + 1500, before.height + 1500);
    const double dW = grown.width + 1500;
    const double dH = grown.height + 1500;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->controlGeometry("Command6").left == 8280.0 + dW; }));
    EXPECT_EQ(window->controlGeometry("Command6").top, 5820.0 + dH);
    EXPECT_EQ(window->controlGeometry("Grid1").width, 9315.0 + dW);
    EXPECT_EQ(window->controlGeometry("Text1").top, 3480.0 + dH / 2);
    auto* grid = window->widget()->findChild<QTableView*>("Grid1");
    EXPECT_EQ(grid->width(), std::lround((9315 + dW) / 15));
    EXPECT_EQ(grid->columnWidth(2), std::lround((6515 + dW) / 15));

    window->resize(3000, 3000);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->geometry().width == 9450.0 && window->geometry().height == 6975.0; }));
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

// The desktop's close (a Wayland compositor's, a taskbar's) reaches the main window even
// while a dialog is open; it must not end the program and lose what is being typed.
TEST_F(MainWindowWidgets, ACloseRequestWhileTheEntryDialogIsOpenIsRefused) {
    QWidget* main = window->widget();
    const QByteArray index = dir.read("kotav.dat");
    bool refused = false;
    qt_testing::when_modal("F_kinyu", [&](QWidget& dialog) {
        auto* title = dialog.findChild<QLineEdit*>("Text3");
        auto* body = dialog.findChild<QPlainTextEdit*>("Text1");
        ASSERT_TRUE(title && body);
        ASSERT_TRUE(qt_testing::click_into(*title));
        qt_testing::commit(QStringLiteral("会議"));
        ASSERT_TRUE(qt_testing::click_into(*body));
        qt_testing::type(QStringLiteral("draft "));
        qt_testing::commit(QStringLiteral("本文の途中"));

        QCloseEvent close;
        QCoreApplication::sendEvent(main, &close);
        refused = !close.isAccepted();
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(title->text(), QStringLiteral("会議"));
        EXPECT_EQ(body->toPlainText(), QStringLiteral("draft 本文の途中"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    QTest::mouseClick(main->findChild<QPushButton*>("Command5"), Qt::LeftButton);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dir.read("kotav.dat"), index) << "the close saved nothing";

    // With the dialog gone the same request is an exit.
    QCloseEvent close;
    QCoreApplication::sendEvent(main, &close);
    EXPECT_TRUE(app.platform.ended());
}

} // namespace
