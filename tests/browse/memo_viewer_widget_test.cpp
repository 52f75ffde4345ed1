/*
 * Repeats the main viewer checks on the real Qt widgets, where a click on the grid has to reach
 * the QPlainTextEdit. The widget's own text is compared as Unicode, while app.window() gives the
 * same field as the program's byte text. Focus and key handling are tested here too.
 */
#include "browse/memo_viewer.h"
#include "browse_fixture.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(app.start(dir));
        viewer = app.main()->findChild<QPlainTextEdit*>("Text1");
        // Stops the test before a missing widget is dereferenced.
        ASSERT_TRUE(app.grid() && viewer);
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
    QPlainTextEdit* viewer = nullptr;
    // A message box would wait for an answer no one gives.
    qt_testing::UnexpectedModalGuard guard;
};

TEST_F(MemoViewerWidgets, ClickedRowShowsItsBody) {
    app.clickRow(1);
    // toPlainText() separates blocks with "\n", so the file's CR LF does not appear.
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("一行目\n二行目"));
    app.clickRow(2);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("秘密の本文"));
}

TEST_F(MemoViewerWidgets, SecretMemoShowsTheNoticeWhileAPasswordIsSet) {
    app.store.settings[0] = "stored";
    app.clickRow(2);
    EXPECT_EQ(app.window().text("Text1"), browse::secret_notice());
    // The notice's CR LF must become one block break, giving two blocks.
    EXPECT_EQ(viewer->document()->blockCount(), 2);
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("　★☆★ このメモを見るには")));

    // Without a password the same click shows the body again, so the mask is decided anew at each
    // click.
    app.store.settings[0].clear();
    app.clickRow(2);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("秘密の本文"));
}

TEST_F(MemoViewerWidgets, TypingIntoTheViewerChangesNothingAndTabLeavesIt) {
    app.clickRow(1);
    // A widget gets the keyboard focus only in an active window.
    ASSERT_TRUE(app.activate());
    viewer->setFocus();
    ASSERT_TRUE(viewer->hasFocus());
    QTest::keyClicks(viewer, QStringLiteral("abc"));
    QTest::keyClick(viewer, Qt::Key_Backspace);
    QTest::keyClick(viewer, Qt::Key_Return);
    QTest::keyClick(viewer, Qt::Key_Delete);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("一行目\n二行目"));

    // Tab has to move the focus on instead of being taken as text.
    QTest::keyClick(viewer, Qt::Key_Tab);
    EXPECT_FALSE(viewer->hasFocus());
}

} // namespace
