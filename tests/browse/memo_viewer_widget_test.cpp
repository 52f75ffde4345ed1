#include "app/main_form.h"
#include "browse/memo_viewer.h"
#include "browse_fixture.h"
#include "store/memo_store.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using text::sj;

// The real window layer on two memos: row 1 plain, row 2 marked SECRET.
class MemoViewerWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        browse_test::write_store(
            dir, {{sj(u8"仕事"), "plain", 1}, {sj(u8"仕事"), "secret", 2, "SECRET"}},
            {sj(u8"仕事")});
        dir.write("memo/m0000001.txt", sj(u8"一行目\r\n二行目\r\n"));
        dir.write("memo/m0000002.txt", sj(u8"秘密の本文\r\n"));
        form = std::make_unique<app::MainForm>(platform, store, dir.path());
        ASSERT_TRUE(form->start());
        main = dynamic_cast<ui::qt::QtWindow&>(form->window()).widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        grid = main->findChild<QTableView*>("Grid1");
        viewer = main->findChild<QPlainTextEdit*>("Text1");
        ASSERT_TRUE(grid && viewer);
    }

    void click_row(int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    fake::StoreDir dir;
    ui::qt::QtPlatform platform;
    store::MemoStore store;
    std::unique_ptr<app::MainForm> form;
    QWidget* main = nullptr;
    QTableView* grid = nullptr;
    QPlainTextEdit* viewer = nullptr;
    // A message box would wait for an answer no one gives.
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(MemoViewerWidgets, ClickedRowShowsItsBody) {
    click_row(1);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("一行目\n二行目"));
    click_row(2);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("秘密の本文"));
}

TEST_F(MemoViewerWidgets, SecretMemoShowsTheNoticeWhileAPasswordIsSet) {
    store.settings[0] = "stored";
    click_row(2);
    EXPECT_EQ(form->window().text("Text1"), browse::secret_notice());
    EXPECT_EQ(viewer->document()->blockCount(), 2);
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("　★☆★ このメモを見るには")));

    store.settings[0].clear();
    click_row(2);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("秘密の本文"));
}

TEST_F(MemoViewerWidgets, TypingIntoTheViewerChangesNothingAndTabLeavesIt) {
    click_row(1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    viewer->setFocus();
    ASSERT_TRUE(viewer->hasFocus());
    QTest::keyClicks(viewer, QStringLiteral("abc"));
    QTest::keyClick(viewer, Qt::Key_Backspace);
    QTest::keyClick(viewer, Qt::Key_Return);
    QTest::keyClick(viewer, Qt::Key_Delete);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("一行目\n二行目"));

    QTest::keyClick(viewer, Qt::Key_Tab);
    EXPECT_FALSE(viewer->hasFocus());
}

} // namespace
