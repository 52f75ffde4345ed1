#include "app/main_form.h"
#include "browse_fixture.h"
#include "store/memo_store.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_window.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using text::sj;

// The keyword box of the real main window, typed into as the window system delivers keys:
// a click into the field, then key events to whatever widget has the focus.
class KeywordBoxWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        browse_test::write_store(dir, {{"Work", "Alpha"}, {"Work", "beta"}, {"Home", "Abc"}},
                                 {"Work", "Home"});
        form = std::make_unique<app::MainForm>(platform, store, dir.path());
        ASSERT_TRUE(form->start());
        main = dynamic_cast<ui::qt::QtWindow&>(form->window()).widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        grid = main->findChild<QTableView*>("Grid1");
        ASSERT_TRUE(grid);
    }

    void click_into(const char* combo) {
        QLineEdit* field = main->findChild<QComboBox*>(combo)->lineEdit();
        QTest::mouseClick(field, Qt::LeftButton, {},
                          QPoint(field->width() - 4, field->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == field || focus == field->parentWidget());
        }));
    }

    static void press(Qt::Key key, const QString& text = {}) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, text, Qt::NoModifier);
    }

    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    void search() { QTest::mouseClick(main->findChild<QPushButton*>("Command1"), Qt::LeftButton); }

    // Clicks into the keyword box, empties it with Backspace and types the keyword.
    void retype(const QString& keyword) {
        click_into("Combo2");
        while (!form->window().text("Combo2").isEmpty())
            press(Qt::Key_Backspace, QStringLiteral("\b"));
        type(keyword);
    }

    std::vector<QByteArray> history(int entries) const {
        return {store.keyword_history.begin(), store.keyword_history.begin() + entries};
    }

    fake::StoreDir dir;
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    std::unique_ptr<app::MainForm> form;
    QWidget* main = nullptr;
    QTableView* grid = nullptr;
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(KeywordBoxWidgets, TypedKeywordsPushTheHistoryDownAndAreSavedAtExit) {
    for (const char* keyword : {"A", "b", "A"}) {
        retype(QString::fromLatin1(keyword));
        search();
    }
    EXPECT_EQ(grid->model()->rowCount(), 2);
    QTest::mouseClick(main->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    QByteArray saved = fake::crlf({"A", "b", "A"});
    for (int empty = 3; empty < store::KENSAKU_COUNT; ++empty)
        saved += "\r\n";
    EXPECT_EQ(dir.read("kensaku.dat"), saved);
}

// After a search the box holds entry 0 as picked; each of these keys makes it typed text,
// so the next search inserts a new entry 0 instead of rewriting the old one. None of them
// searches by itself.
TEST_F(KeywordBoxWidgets, BackspaceEnterAndAnInputMethodCommitMakeTheKeywordTyped) {
    struct Case {
        const char* what;
        std::function<void()> act;
        QByteArray searched;
    };
    const std::vector<Case> cases{
        {"backspace", [] { press(Qt::Key_Backspace, QStringLiteral("\b")); }, "b"},
        {"enter", [] { press(Qt::Key_Return, QStringLiteral("\r")); }, "b"},
        {"input method commit",
         [] {
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromUtf8(u8"ア"));
             QApplication::sendEvent(QApplication::focusWidget(), &commit);
         },
         sj(u8"bア")},
    };
    retype(QStringLiteral("bc"));
    search();
    QByteArray previous = "bc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = store.keyword_history;
        click_into("Combo2");
        c.act();
        EXPECT_EQ(store.keyword_history, before);
        search();
        EXPECT_EQ(history(2), (std::vector<QByteArray>{c.searched, previous}));
        previous = c.searched;
    }
}

// Neither Enter nor leaving the box picks the category typed; the next search uses it.
TEST_F(KeywordBoxWidgets, TextTypedIntoTheCategoryBoxFiltersOnlyAtTheNextSearch) {
    click_into("Combo1");
    for (int i = 0; i < 2; ++i)
        press(Qt::Key_Backspace, QStringLiteral("\b"));
    type(QStringLiteral("Home"));
    press(Qt::Key_Return, QStringLiteral("\r"));
    click_into("Combo2");
    EXPECT_EQ(form->window().text("Combo1"), "Home");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    type(QStringLiteral("A"));
    search();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("Abc"));
}

} // namespace
