#include "browse_fixture.h"
#include "support/qt_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qt_testing::commit;
using qt_testing::press;
using qt_testing::type;
using text::sj;

// The keyword box of the real main window, typed into as the window system delivers keys:
// a click into the field, then key events to whatever widget has the focus.
class KeywordBoxWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        browse_test::write_store(dir, {{"Work", "Alpha"}, {"Work", "beta"}, {"Home", "Abc"}},
                                 {"Work", "Home"});
        ASSERT_TRUE(app.start(dir));
        ASSERT_TRUE(app.activate());
        grid = app.grid();
        ASSERT_TRUE(grid);
    }

    // Clicks into the combo box's field behind its text, where the caret goes to the end.
    void click_into(const char* combo) {
        QLineEdit* field = app.main()->findChild<QComboBox*>(combo)->lineEdit();
        ASSERT_TRUE(
            qt_testing::click_into(*field, QPoint(field->width() - 4, field->height() / 2)));
    }

    void search() {
        QTest::mouseClick(app.main()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    // Clicks into the keyword box, empties it with Backspace and types the keyword.
    void retype(const QString& keyword) {
        click_into("Combo2");
        while (!app.window().text("Combo2").isEmpty())
            press(Qt::Key_Backspace, QStringLiteral("\b"));
        type(keyword);
    }

    std::vector<QByteArray> history(int entries) const {
        return {app.store.keyword_history.begin(), app.store.keyword_history.begin() + entries};
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
    QTableView* grid = nullptr;
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(KeywordBoxWidgets, TypedKeywordsPushTheHistoryDownAndAreSavedAtExit) {
    for (const char* keyword : {"A", "b", "A"}) {
        retype(QString::fromLatin1(keyword));
        search();
    }
    EXPECT_EQ(grid->model()->rowCount(), 2);
    QTest::mouseClick(app.main()->findChild<QPushButton*>("Command6"), Qt::LeftButton);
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
        {"input method commit", [] { commit(QString::fromUtf8(u8"ア")); }, sj(u8"bア")},
    };
    retype(QStringLiteral("bc"));
    search();
    QByteArray previous = "bc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = app.store.keyword_history;
        click_into("Combo2");
        c.act();
        EXPECT_EQ(app.store.keyword_history, before);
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
    EXPECT_EQ(app.window().text("Combo1"), "Home");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    type(QStringLiteral("A"));
    search();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("Abc"));
}

// Mozc gives U+301C for "～"; typed either way, the keyword is the title's 81 60.
TEST(WaveDashKeyword, FindsTheStoredWaveDashTypedEitherWay) {
    fake::StoreDir dir;
    browse_test::write_store(dir, {{"Work", sj(u8"10時～12時")}, {"Work", "other"}}, {"Work"});
    qt_testing::QtApp app;
    ASSERT_TRUE(app.start(dir));
    ASSERT_TRUE(app.activate());
    qt_testing::UnexpectedModalGuard guard;
    QLineEdit* field = app.main()->findChild<QComboBox*>("Combo2")->lineEdit();
    for (const char8_t* keyword : {u8"時〜12", u8"時～12"}) {
        ASSERT_TRUE(qt_testing::click_into(*field));
        field->clear();
        commit(QString::fromUtf8(keyword));
        QTest::mouseClick(app.main()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_EQ(app.store.keyword_history[0], sj(u8"時～12"));
        ASSERT_EQ(app.grid()->model()->rowCount(), 1);
        EXPECT_EQ(app.grid()->model()->index(0, 2).data().toString(),
                  QString::fromUtf8(u8"10時～12時"));
    }
}

} // namespace
