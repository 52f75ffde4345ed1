/*
 * Checks that the bytes a program sets on a control are the bytes it reads back, although the
 * widgets themselves hold Unicode. The fixture has a window with one control of each text kind,
 * and tests that need a list box create a second window from the same platform. Texts go in
 * through the Window interface and are compared there as bytes, and in places also on the Qt
 * widget as shown text. Further tests cover damaged bytes before and after user edits, line ends,
 * replaced selections, asterisks, check boxes and list selection.
 */
#include "ui_test_support.h"

#include "text/sjis.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// Creates the window without showing it; a test that needs focus or keys has to show it itself.
class TextTest : public ::testing::Test {
protected:
    TextTest()
        : window(platform.createWindow(
              dialog_layout({{"Label1", ControlKind::Label, sj(u8"名前"), 0, 0, 900, 255},
                             {"Command1", ControlKind::Button, sj(u8"OK"), 0, 300, 900, 375},
                             {"Check1", ControlKind::CheckBox, sj(u8"秘密"), 0, 700, 900, 300},
                             {"Combo1", ControlKind::ComboBox, {}, 0, 1000, 2000, 390},
                             {"Text1", ControlKind::TextBox, {}, 0, 1400, 2000, 300},
                             {"Text2", ControlKind::TextArea, {}, 0, 1700, 2000, 900},
                             {"Text3", ControlKind::PasswordBox, {}, 0, 2700, 2000, 300},
                             {"Text4", ControlKind::KeyCapture, {}, 0, 3000, 2000, 300}}),
              nullptr)) {}

    // Must stay above the window, which is created from it and has to be destroyed first.
    QtPlatform platform;
    std::unique_ptr<Window> window;
};

// Second bytes 0x5C and 0x7E are the backslash and tilde of ASCII; half-width katakana are
// single bytes above 0xA0.
const std::vector<std::pair<const char8_t*, QByteArray>> kTrickyTexts{
    {u8"表示", QByteArray("\x95\x5c\x8e\xa6")},
    {u8"ソフト能力", QByteArray("\x83\x5c\x83\x74\x83\x67\x94\x5c\x97\xcd")},
    {u8"ミ×", QByteArray("\x83\x7e\x81\x7e")},
    {u8"ｶﾀｶﾅ\\~", QByteArray("\xb6\xc0\xb6\xc5\\~")},
};

TEST_F(TextTest, ShiftJisTextsRoundTripThroughEveryTextControl) {
    for (const char* control :
         {"Label1", "Command1", "Check1", "Combo1", "Text1", "Text2", "Text3", "Text4"}) {
        for (const auto& [shown, bytes] : kTrickyTexts) {
            SCOPED_TRACE(std::string(control) + " " + reinterpret_cast<const char*>(shown));
            // Checks the table itself first, so that a wrong entry is not mistaken for a fault of
            // a control.
            ASSERT_EQ(text::sj(shown), bytes);
            window->setText(control, bytes);
            EXPECT_EQ(window->text(control), bytes);
        }
    }
    // The loop leaves the last table entry in the label, so that is the text expected here.
    EXPECT_EQ(child<QLabel>(*window, "Label1")->text(), utf8(u8"ｶﾀｶﾅ\\~"));
    window->setText("Text1", kTrickyTexts[0].second);
    EXPECT_EQ(child<QLineEdit>(*window, "Text1")->text(), utf8(u8"表示"));
    window->setText("Combo1", kTrickyTexts[1].second);
    EXPECT_EQ(child<QComboBox>(*window, "Combo1")->currentText(), utf8(u8"ソフト能力"));
}

TEST_F(TextTest, ATextAreaHoldsItsLinesWithCrLf) {
    const QByteArray body = sj(u8"一行目\r\n表示\r\n\r\n最後");
    window->setText("Text2", body);
    // Four lines: 一行目, 表示, an empty one between the two CR LF pairs, and 最後.
    EXPECT_EQ(child<QPlainTextEdit>(*window, "Text2")->document()->blockCount(), 4);
    EXPECT_EQ(window->text("Text2"), body);
    // A lone CR also counts as a line break and is read back as CR LF, so here the bytes do
    // change.
    window->setText("Text2", sj(u8"古い\r改行"));
    EXPECT_EQ(window->text("Text2"), sj(u8"古い\r\n改行"));
}

// A damaged file's bytes that are no character, and characters code page 932 holds twice
// (NEC and IBM forms), which would encode to their other bytes.
const std::vector<QByteArray> kBytesNotEncodedAgain{
    QByteArray("a\x81\x20z"),
    QByteArray("a\xff"),
    QByteArray("a\x81"),
    QByteArray("\x82\xa0\x80\x41"),
    QByteArray("\x80\xa0\xfd\xfe"),
    QByteArray("\x87\x90\xed\x40"),
};

// Encoding the shown text again would not give these bytes back, so the test holds only if the
// controls keep what they were given.
TEST_F(TextTest, TheProgramsBytesReadBackAsTheProgramSetThem) {
    auto lists = platform.createWindow(
        dialog_layout({{"List1", ControlKind::ListBox, {}, 0, 0, 2000, 2000}}), nullptr);
    for (const QByteArray& bytes : kBytesNotEncodedAgain) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        for (const char* control : {"Combo1", "Text1", "Text3", "Text4"}) {
            SCOPED_TRACE(control);
            window->setText(control, bytes);
            EXPECT_EQ(window->text(control), bytes);
        }
        EXPECT_EQ(child<QLineEdit>(*window, "Text1")->text(), text::decode(bytes));
        window->addItem("Combo1", bytes);
        lists->addItem("List1", bytes);
        // Both lists start empty and gain one entry a round, so one index serves both: 0 in the
        // first round, 1 in the second.
        const int last = lists->itemCount("List1") - 1;
        EXPECT_EQ(window->itemText("Combo1", last), bytes);
        EXPECT_EQ(lists->itemText("List1", last), bytes);
        window->setCurrentIndex("Combo1", last);
        EXPECT_EQ(window->text("Combo1"), bytes);
        // Setting the text of a list box selects the entry that has it, here the one just added.
        lists->setText("List1", bytes);
        EXPECT_EQ(lists->currentIndex("List1"), last);
        EXPECT_EQ(lists->text("List1"), bytes);
    }
}

// Bytes that are no character cannot be typed: every one still in an edited text is one of
// the program's, and keeps its bytes.
TEST_F(TextTest, AnEditedTextKeepsTheBytesOfWhatTheUserLeftAlone) {
    // A key, or with Qt::Key_unknown a text typed.
    struct Step {
        Qt::Key key;
        QString typed = {};
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // The steps one user edit takes on the damaged text, and the bytes the program must read
    // afterwards.
    struct Edit {
        const char* what;
        std::vector<Step> steps;
        QByteArray read;
    };
    // The caret steps over four characters here: あ from two bytes, the broken 0x80, the letter A,
    // and the broken 0xFF.
    const QByteArray damaged("\x82\xa0\x80\x41\xff");
    const Step home{Qt::Key_Home}, end{Qt::Key_End}, right{Qt::Key_Right};
    // Each list begins with Home or End because the click that gives the focus may leave the caret
    // anywhere. In the third, Home and Right pass あ, Shift+Right selects 0x80, and い replaces that
    // byte with 0x82 0xA2. In the fourth, End and Left step back over 0xFF, so Backspace removes
    // the A and both broken bytes stay. The last one shifts the kept bytes by an X in front before
    // it changes the end.
    const std::vector<Edit> edits{
        {"typed at the end", {end, {Qt::Key_unknown, QStringLiteral("B")}}, damaged + "B"},
        {"typed at the start", {home, {Qt::Key_unknown, QStringLiteral("B")}}, "B" + damaged},
        {"a broken byte typed over",
         {home,
          right,
          {Qt::Key_Right, {}, Qt::ShiftModifier},
          {Qt::Key_unknown, QStringLiteral("い")}},
         QByteArray("\x82\xa0\x82\xa2\x41\xff")},
        {"the character between the broken bytes removed",
         {end, {Qt::Key_Left}, {Qt::Key_Backspace}},
         QByteArray("\x82\xa0\x80\xff")},
        {"typed on both sides, the last broken byte removed",
         {home,
          {Qt::Key_unknown, QStringLiteral("X")},
          end,
          {Qt::Key_Backspace},
          {Qt::Key_unknown, QStringLiteral("Y")}},
         QByteArray("X\x82\xa0\x80\x41Y")},
    };
    // The clicks and keys below need a window on screen that can hold the focus.
    show_and_wait(*window);
    for (const char* control : {"Text1", "Combo1"}) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(control) + ": " + edit.what);
            window->setText(control, damaged);
            QWidget* box = std::string(control) == "Text1"
                               ? static_cast<QWidget*>(child<QLineEdit>(*window, control))
                               : child<QComboBox>(*window, control)->lineEdit();
            QTest::mouseClick(box, Qt::LeftButton);
            // Keys go to whichever widget took the focus, which for a combo box need not be the
            // field that was clicked.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            for (const Step& step : edit.steps)
                QTest::sendKeyEvent(QTest::Click, focus, step.key, step.typed, step.modifiers);
            EXPECT_EQ(window->text(control), edit.read);
        }
    }
    window->close();
}

TEST_F(TextTest, ReplaceSelectionReplacesTheSelectedTextOrInsertsAtTheCaret) {
    window->setText("Text1", sj(u8"表示する"));
    auto* box = child<QLineEdit>(*window, "Text1");
    // Selects 表示, which ソ replaces. The caret is then behind ソ with nothing selected, so the
    // second call inserts ﾐ there and gives ソﾐする.
    box->setSelection(0, 2);
    window->replaceSelection("Text1", sj(u8"ソ"));
    EXPECT_EQ(window->text("Text1"), sj(u8"ソする"));
    window->replaceSelection("Text1", sj(u8"ﾐ"));
    EXPECT_EQ(window->text("Text1"), sj(u8"ソﾐする"));

    window->setText("Text2", sj(u8"行\r\n"));
    // The end is the empty line after the break, so 次 starts a line of its own.
    child<QPlainTextEdit>(*window, "Text2")->moveCursor(QTextCursor::End);
    window->replaceSelection("Text2", sj(u8"次\r\n"));
    EXPECT_EQ(window->text("Text2"), sj(u8"行\r\n次\r\n"));
}

TEST_F(TextTest, PasswordAndCaptureBoxesShowAsterisks) {
    for (const char* control : {"Text3", "Text4"}) {
        SCOPED_TRACE(control);
        // Three characters in four bytes: the box must show three asterisks.
        window->setText(control, sj(u8"秘ab"));
        auto* box = child<QLineEdit>(*window, control);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->displayText(), QStringLiteral("***"));
    }
}

// A program that sets a box from its own handler or while loading must not set off the click
// handler; both directions are tried.
TEST_F(TextTest, CheckBoxesAreSetWithoutRunningTheirClickHandler) {
    int clicks = 0;
    window->onClick("Check1", [&] { ++clicks; });
    window->setChecked("Check1", true);
    EXPECT_TRUE(window->isChecked("Check1"));
    window->setChecked("Check1", false);
    EXPECT_FALSE(window->isChecked("Check1"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(TextTest, ListBoxEntriesAndSelection) {
    WindowLayout layout = dialog_layout({{"List1", ControlKind::ListBox, {}, 0, 0, 2000, 2000}});
    auto lists = platform.createWindow(layout, nullptr);
    int clicks = 0;
    lists->onClick("List1", [&] { ++clicks; });
    for (const char8_t* entry : {u8"全部", u8"表示", u8"ｶﾅ"})
        lists->addItem("List1", sj(entry));
    EXPECT_EQ(lists->itemCount("List1"), 3);
    EXPECT_EQ(lists->itemText("List1", 1), sj(u8"表示"));
    // Adding entries selects none, and -1 stands for no selection.
    EXPECT_EQ(lists->currentIndex("List1"), -1);
    lists->setCurrentIndex("List1", 2);
    EXPECT_EQ(lists->currentIndex("List1"), 2);
    EXPECT_EQ(lists->text("List1"), sj(u8"ｶﾅ"));
    // Removing the selected entry leaves nothing selected; the selection does not move to a
    // neighbour.
    lists->removeItem("List1", 2);
    EXPECT_EQ(lists->currentIndex("List1"), -1);
    // Clearing a selection that is already empty is allowed and changes nothing.
    lists->setCurrentIndex("List1", -1);
    EXPECT_EQ(lists->currentIndex("List1"), -1);
    // Neither selecting by program nor removing the selected entry counts as a click.
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace ui::qt::testing
