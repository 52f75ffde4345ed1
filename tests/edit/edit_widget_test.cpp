/*
 * Drives adding, opening and deleting memos through the real Qt widgets with simulated clicks and
 * keys. A test writes a folder of memos, starts the program on it and works on windows found by
 * object name; the entry dialog is modal and gets its steps beforehand, while the delete
 * confirmation is found after the click and answered from the test itself. The results are
 * compared byte for byte with the files on disk. Opening a body file is caught by a handler, so no
 * desktop program is started.
 */
#include "store/store_files.h"
#include "store/timestamps.h"
#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fake::index_record;
using text::sj;

using qt_testing::when_modal;

// A missing child is reported as a failure but does not stop the test, so callers have to check
// for null before using the result.
template <class W> W* child(QWidget& parent, const char* name) {
    W* found = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Only visible windows count, because a closed one may still exist as an object.
QWidget* top_level(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    return nullptr;
}

// Receives what the desktop would be asked to open.
class OpenedUrls final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name as a string, so it must stay a slot of a
    // Q_OBJECT class and the name must match the one given to setUrlHandler.
    void open(const QUrl& url) { urls.push_back(url); }
};

class EditWidgets : public ::testing::Test {
protected:
    void start(const QByteArray& index, std::initializer_list<std::pair<int, QByteArray>> bodies) {
        fake::write_memo_folder(dir, index, {sj(u8"全部"), sj(u8"仕事")}, bodies);
        ASSERT_TRUE(app.start(dir));
        // The main window can be looked up only once the program has started; until then the
        // pointer is null.
        main = window("Main_form");
        ASSERT_TRUE(main);
    }
    static QWidget* window(const char* name) { return top_level(name); }
    void click(QWidget& parent, const char* button) {
        if (auto* found = child<QPushButton>(parent, button))
            QTest::mouseClick(found, Qt::LeftButton);
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
    QWidget* main = nullptr;
};

TEST_F(EditWidgets, NewMemoTypedAndPastedIsWrittenByteForByte) {
    start(index_record("2026/12/01", sj(u8"仕事"), "old", 1, "26/12/01 10:00:00"), {{1, "a"}});
    QGuiApplication::clipboard()->setText(QStringLiteral("貼り付け\n二行目"));
    when_modal("F_kinyu", [&](QWidget& dialog) {
        auto* category = child<QComboBox>(dialog, "Combo1");
        auto* title = child<QLineEdit>(dialog, "Text3");
        auto* body = child<QPlainTextEdit>(dialog, "Text1");
        ASSERT_TRUE(category && title && body);
        EXPECT_EQ(title->accessibleName(), QStringLiteral("タイトル"));
        EXPECT_EQ(category->accessibleName(), QStringLiteral("分類"));
        EXPECT_EQ(body->accessibleName(), QStringLiteral("本文"));
        // The category box is editable, so the focus may be on the box itself or on the line edit
        // inside it.
        EXPECT_TRUE(dialog.focusWidget() == category ||
                    dialog.focusWidget() == category->lineEdit());
        QTest::keyClicks(category->lineEdit(), QStringLiteral("Diary"));
        QTest::keyClicks(title, QStringLiteral("Memo 1"));
        body->setFocus();
        QTest::keyClicks(body, QStringLiteral("line"));
        QTest::keyClick(body, Qt::Key_Return);
        // Pastes the clipboard at the cursor, which stands at the start of the second line after
        // the Return key.
        click(dialog, "Command4");
        EXPECT_EQ(body->toPlainText(), QStringLiteral("line\n貼り付け\n二行目"));
        click(dialog, "Command1");
    });
    click(*main, "Command5");
    ASSERT_EQ(app.store.memo_count(), 2);
    // The new memo takes place 1 in the store, although its record comes last in the index file.
    const store::MemoRecord& added = app.store.memos[1];
    EXPECT_EQ(added.hiduke, store::today_text(app.platform.now()));
    // Date and update time come from the clock, so they are read back from the record. The number
    // 2 follows the 1 already in use, and it also names the body file.
    EXPECT_EQ(dir.read("kotav.dat"),
              index_record("2026/12/01", sj(u8"仕事"), "old", 1, "26/12/01 10:00:00") +
                  index_record(added.hiduke, "Diary", "Memo 1", 2, added.kousin));
    EXPECT_EQ(dir.read("memo/m0000002.txt"), sj(u8"line\r\n貼り付け\r\n二行目\r\n"));
    // A category typed for the first time is appended to the category file.
    EXPECT_EQ(dir.read("bunrui.dat"), fake::crlf({sj(u8"全部"), sj(u8"仕事"), "Diary"}));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("【綴り丸】Ver.1.6 (2件)"));
}

TEST_F(EditWidgets, MemoEditButtonHandsTheBodyFileToTheDesktop) {
    start(index_record("2026/12/01", sj(u8"仕事"), "a", 1) +
              index_record("2026/12/02", sj(u8"仕事"), "b", 2),
          {{1, "a"}, {2, "b"}});
    OpenedUrls opened;
    // Must be set before the click. It takes over file addresses, so the request ends up in opened
    // instead of at the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    app.clickRow(2);
    click(*main, "Command2");
    // The handler points to a local object, so it is taken away before that object is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(store::body_path(app.store, 2)));
    // Memo b was second in the index and stands first in the store after its body was opened.
    EXPECT_EQ(app.store.memos[1].title, "b");
}

TEST_F(EditWidgets, DeleteConfirmationLeavesTheMainWindowUsable) {
    start(index_record("2026/12/01", sj(u8"仕事"), "a", 1) +
              index_record("2026/12/02", sj(u8"仕事"), "b", 2) +
              index_record("2026/12/03", sj(u8"仕事"), "c", 3),
          {{1, "a"}, {2, "b"}, {3, "c"}});
    app.clickRow(1);
    click(*main, "Command4");
    QWidget* confirm = window("F_sakujo");
    ASSERT_TRUE(confirm);
    // No modal widget is active, which is why the click on row 3 below can still reach the main
    // window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(confirm->windowTitle(), QStringLiteral("削除"));
    // Selecting another row while the question is open changes what gets deleted: c goes, although
    // the dialog was opened for a.
    app.clickRow(3);
    ASSERT_EQ(app.window().currentRow("Grid1"), 3);
    click(*confirm, "Command1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !confirm->isVisible(); }));
    EXPECT_EQ(dir.read("kotav.dat"), index_record("2026/12/01", sj(u8"仕事"), "a", 1) +
                                         index_record("2026/12/02", sj(u8"仕事"), "b", 2));
    EXPECT_FALSE(dir.exists("memo/m0000003.txt"));
    EXPECT_TRUE(dir.exists("memo/m0000001.txt"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("【綴り丸】Ver.1.6 (2件)"));
}

// Its question comes first in its tab order, but a label takes no keys.
TEST_F(EditWidgets, DeleteConfirmationOpensWithTheFocusOnItsFirstButton) {
    start(index_record("2026/12/01", sj(u8"仕事"), "a", 1) +
              index_record("2026/12/02", sj(u8"仕事"), "b", 2),
          {{1, "a"}, {2, "b"}});
    app.clickRow(2);
    click(*main, "Command4");
    QWidget* confirm = window("F_sakujo");
    ASSERT_TRUE(confirm);
    // The focus reaches a new window only through later events, so the test waits for it instead
    // of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == confirm;
    }));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    // Space presses the focused button, so the deletion of b below also shows that the focus was
    // on the confirming button.
    qt_testing::press(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !confirm->isVisible(); }));
    EXPECT_EQ(dir.read("kotav.dat"), index_record("2026/12/01", sj(u8"仕事"), "a", 1));
}

} // namespace

#include "edit_widget_test.moc"
