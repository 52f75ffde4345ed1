/*
 * Pastes text with line breaks and tabs into the one-line boxes of the real windows, then checks
 * what reaches memory and disk. Each case saves one memo through the dialog and searches for it by
 * the same pasted text. A bulk deletion then removes the first case's memo, the program exits, and
 * a second instance started on the same folder must read back the rest unchanged.
 */
#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qt_testing::press;
using qt_testing::when_modal;
using text::sj;

// The pasted text is Unicode, the expected one is in the store's Shift-JIS bytes.
struct PasteCase {
    QString pasted;
    QByteArray kept; // what every one-line box holds of it
};

// CR LF counts as one break, and a lone CR, LF or TAB also gives one space. In the last case two
// breaks give two spaces after "a", and the final break leaves a trailing space.
const std::vector<PasteCase> CASES{
    {QStringLiteral("上の行\r\n下の行"), sj(u8"上の行 下の行")},
    {QStringLiteral("一行目\n二行目"), sj(u8"一行目 二行目")},
    {QStringLiteral("前\r後"), sj(u8"前 後")},
    {QStringLiteral("左\t右"), sj(u8"左 右")},
    {QStringLiteral("a\r\n\r\nb\tc\n"), "a  b c "},
};

// Pastes as a user does: the clipboard, then Ctrl+V to the widget holding the focus; a box
// that holds a text already has it replaced.
void paste_into(QLineEdit& box, const QString& text) {
    ASSERT_TRUE(qt_testing::click_into(box, QPoint(box.width() - 4, box.height() / 2)));
    press(Qt::Key_A, {}, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(text);
    // The control character is the text that Ctrl+V carries as a key event.
    press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

void click(QWidget& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Counts complete CR LF pairs only; a lone CR or LF is caught by the separate counts in the test.
int lines_in(const QByteArray& file) {
    return static_cast<int>(file.count("\r\n"));
}

// A line break or TAB pasted into the title, date, category, keyword or bulk deletion's box
// becomes a space, so every memo reads back after a restart as it was saved.
TEST(OneLineBoxes, PastedLineBreaksBecomeSpacesAndTheStoreFilesKeepTheirLines) {
    fake::StoreDir dir;
    fake::write_memo_folder(dir, fake::index_record("2026/12/01", sj(u8"仕事"), "old", 0),
                            {sj(u8"全部"), sj(u8"仕事")});
    {
        // The inner scope destroys the first program before the second starts on the same folder.
        qt_testing::QtApp app;
        ASSERT_TRUE(app.start(dir));
        QWidget* main = app.main();
        for (const PasteCase& c : CASES) {
            SCOPED_TRACE(c.kept.toStdString());
            // Registered before the click on Command5, which opens the dialog these steps fill in
            // and close.
            when_modal("F_kinyu", [&](QWidget& dialog) {
                dialog.activateWindow();
                // Key events go to the focused widget, so the dialog has to be active before
                // anything is pasted.
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                paste_into(*dialog.findChild<QComboBox*>("Combo1")->lineEdit(), c.pasted);
                paste_into(*dialog.findChild<QLineEdit*>("Text2"), c.pasted);
                paste_into(*dialog.findChild<QLineEdit*>("Text3"), c.pasted);
                click(dialog, "Command1");
            });
            click(*main, "Command5");
            // The main window must be active again after the dialog, or the paste would miss the
            // keyword box.
            ASSERT_TRUE(app.activate());
            paste_into(*main->findChild<QComboBox*>("Combo2")->lineEdit(), c.pasted);
            EXPECT_EQ(app.window().text("Combo2"), c.kept);
            click(*main, "Command1");
            EXPECT_EQ(app.store.keyword_history[0], c.kept);
            // Only the memo just saved holds this text, so one row shows that title and keyword
            // were changed alike.
            EXPECT_EQ(app.window().gridRowCount("Grid1"), 1);
        }
        // The category of the bulk deletion, pasted the same way, names the first case's memos.
        when_modal("F_zensakujo", [&](QWidget& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            paste_into(*dialog.findChild<QComboBox*>("Combo1")->lineEdit(), CASES[0].pasted);
            click(dialog, "Command1");
        });
        main->findChild<QAction*>("menu_ikkatu")->trigger();
        // One memo at the start plus five cases, less the one deleted, leaves five.
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.store.memo_count() == int(CASES.size()); }));
        // The exit button can be clicked only once no modal window blocks the main one.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
        click(*main, "Command6");
    }
    const QByteArray index = dir.read("kotav.dat");
    // A memo takes six lines: date, category, title, number, update time and secret. Five memos
    // make 30, and a surviving line break would upset this count or the two below.
    EXPECT_EQ(lines_in(index), 6 * int(CASES.size()));
    EXPECT_EQ(index.count('\r'), lines_in(index));
    EXPECT_EQ(index.count('\n'), lines_in(index));
    EXPECT_FALSE(index.contains('\t'));
    // One line for each history entry, the empty ones included.
    EXPECT_EQ(lines_in(dir.read("kensaku.dat")), 20);
    EXPECT_EQ(dir.read("kensaku.dat").count('\n'), 20);

    qt_testing::QtApp again;
    ASSERT_TRUE(again.start(dir));
    ASSERT_EQ(again.store.memo_count(), int(CASES.size()));
    EXPECT_FALSE(dir.read("bunrui.dat").contains(CASES[0].kept));
    // Starts at the second case, because the bulk deletion took the first one's memo.
    for (const PasteCase& c : std::vector<PasteCase>(CASES.begin() + 1, CASES.end())) {
        SCOPED_TRACE(c.kept.toStdString());
        const auto& memos = again.store.memos;
        const auto found =
            std::find_if(memos.begin(), memos.end(),
                         [&](const store::MemoRecord& m) { return m.title == c.kept; });
        ASSERT_NE(found, memos.end());
        EXPECT_EQ(found->hiduke, c.kept);
        EXPECT_EQ(found->bunrui, c.kept);
        // No body was typed, so the number stays 0.
        EXPECT_EQ(found->memo_no, 0);
    }
    // The newest keyword comes first, so the history is the cases in reverse. The deleted memo's
    // keyword is still in it.
    std::vector<QByteArray> keywords;
    for (auto c = CASES.rbegin(); c != CASES.rend(); ++c)
        keywords.push_back(c->kept);
    EXPECT_EQ(std::vector<QByteArray>(again.store.keyword_history.begin(),
                                      again.store.keyword_history.begin() + CASES.size()),
              keywords);
}

} // namespace
