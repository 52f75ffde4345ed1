/*
 * Checks what happens when text that code page 932 cannot hold reaches a control by key, paste,
 * input method, drop, accessibility or the clipboard: the change is undone and a message names the
 * character. The fixture shows one window with a control of each kind, and its helpers hide
 * whether a control is a line edit, a combo box or a text area. A typical test sets a known text
 * and caret, creates a MessageAnswerer, gives the input, and then compares text, caret and
 * message. Other tests check that text the code page holds comes in silently and that a read-only
 * area stays as it was.
 */
#include "ui_test_support.h"

#include "store/limits.h"
#include "text/sjis.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// The values index the names in describe(), so both must keep the same order.
enum class Input { Typed, Pasted, Committed, Dropped };

// One input that must be refused: the control it goes to, the way it gets there, the text given
// and the whole message expected.
struct RefusalCase {
    const char* control;
    Input input;
    QString refused;
    QString message;
};

std::string describe(const RefusalCase& c) {
    static const char* const inputs[] = {"typed", "pasted", "committed", "dropped"};
    return std::string(c.control) + " " + inputs[static_cast<int>(c.input)];
}

// Each test gets a new platform and a shown window, since focus, paste and drops need real widgets
// on screen. Text5 is the area the read-only test uses.
class RefusalTest : public ::testing::Test {
protected:
    RefusalTest()
        : window(platform.createWindow(
              dialog_layout(
                  {{"Combo1", ControlKind::ComboBox, {}, 0, 0, 2000, 390, 0},
                   {"Text1", ControlKind::TextBox, {}, 0, 400, 2000, 300, 1},
                   {"Text2", ControlKind::TextArea, {}, 0, 800, 2000, 900, 2},
                   {"Text3", ControlKind::PasswordBox, {}, 0, 1800, 2000, 300, 3},
                   {"Text4", ControlKind::KeyCapture, {}, 0, 2200, 2000, 300, 4},
                   {"Text5", ControlKind::TextArea, {}, 0, 2600, 2000, 900, 5, {}, false, true}}),
              nullptr)) {
        show_and_wait(*window);
    }
    ~RefusalTest() override { window->close(); }

    // Where keys and input go: a combo box's field, a text area's own widget.
    QWidget* target(const char* control) {
        if (auto* combo = child<QComboBox>(*window, control))
            return combo->lineEdit();
        return child<QWidget>(*window, control);
    }

    // Counts in UTF-16 units from the start of the text; in a text area a line break counts as
    // one. Whatever is not a QPlainTextEdit is taken to be a line edit without a check, so a
    // control of another kind must not be passed.
    int caret(const char* control) {
        if (auto* area = qobject_cast<QPlainTextEdit*>(target(control)))
            return area->textCursor().position();
        return static_cast<QLineEdit*>(target(control))->cursorPosition();
    }

    void placeCaret(const char* control, int position) {
        if (auto* area = qobject_cast<QPlainTextEdit*>(target(control))) {
            // textCursor() returns a copy, so moving it does nothing to the area until it is set
            // back.
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(position);
            area->setTextCursor(cursor);
            return;
        }
        static_cast<QLineEdit*>(target(control))->setCursorPosition(position);
    }

    // Keys and input method commits go where the window system delivers them: to the widget
    // holding the focus, which for a combo box is the combo box rather than its field.
    void give(const char* control, Input input, const QString& text) {
        // A message box just answered hands the activation back in its own time.
        qt(*window).widget()->activateWindow();
        // A failed ASSERT leaves only this method and the calling test runs on, so the callers
        // check the outcome themselves.
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt(*window).widget()));
        target(control)->setFocus();
        // A drop goes to the widget under the pointer, whatever holds the focus.
        QWidget* box = input == Input::Dropped ? target(control) : QApplication::focusWidget();
        ASSERT_TRUE(box);
        switch (input) {
        case Input::Typed:
            // The text goes in one event, so an emoji, two UTF-16 units long, does not arrive as
            // separate halves.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
            break;
        case Input::Pasted:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Input::Committed: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            break;
        }
        case Input::Dropped: {
            auto* area = qobject_cast<QPlainTextEdit*>(box);
            // A text area is a scroll area, and drag and drop events for it arrive at its
            // viewport.
            QWidget* into = area ? area->viewport() : box;
            QMimeData data;
            data.setText(text);
            const QPointF at(4, 4);
            // Enter, move and drop are sent in the order a real drag has; the later two go to the
            // widget that accepted the enter.
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(into, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(into, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(into, &drop);
            break;
        }
        }
    }

    // Declared before the window because the window is created from it; members are destroyed in
    // reverse, so the platform also outlives the window.
    QtPlatform platform;
    std::unique_ptr<Window> window;
};

TEST_F(RefusalTest, ACharacterCodePage932LacksIsUndoneAndNamed) {
    const QString emoji = utf8(u8"😀");
    const QString hangul = utf8(u8"한");
    const QString emojiMessage =
        utf8(u8"「😀」(U+1F600) は使えない文字です。入力を取り消しました。");
    const QString hangulMessage =
        utf8(u8"「한」(U+D55C) は使えない文字です。入力を取り消しました。");
    // Where allowed and refused characters are mixed, the whole input is undone and the refused
    // one is named: あ한 leaves no あ behind and the message is about 한.
    const std::vector<RefusalCase> cases{
        {"Text1", Input::Typed, emoji, emojiMessage},
        {"Text1", Input::Pasted, utf8(u8"ab😀"), emojiMessage},
        {"Text1", Input::Committed, utf8(u8"あ한"), hangulMessage},
        {"Text1", Input::Dropped, emoji, emojiMessage},
        {"Text2", Input::Typed, hangul, hangulMessage},
        {"Text2", Input::Pasted, utf8(u8"行\n😀"), emojiMessage},
        {"Text2", Input::Committed, emoji, emojiMessage},
        {"Text2", Input::Dropped, emoji, emojiMessage},
        {"Text3", Input::Typed, emoji, emojiMessage},
        {"Text3", Input::Pasted, emoji, emojiMessage},
        {"Combo1", Input::Typed, emoji, emojiMessage},
        {"Combo1", Input::Pasted, hangul, hangulMessage},
        {"Combo1", Input::Committed, emoji, emojiMessage},
        {"Text4", Input::Typed, emoji, emojiMessage},
    };
    const QByteArray before = sj(u8"表示ｶﾅ");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(describe(c));
        window->setText(c.control, before);
        // Between 示 and ｶ, so that a caret thrown to the start or the end by the undoing would be
        // noticed.
        placeCaret(c.control, 2);
        // New for each case, so that what it has seen cannot come from an earlier one.
        MessageAnswerer answerer;
        give(c.control, c.input, c.refused);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(window->text(c.control), before);
        EXPECT_EQ(caret(c.control), 2);
        EXPECT_EQ(answerer.seen().text, c.message);
        EXPECT_EQ(answerer.seen().icon, QMessageBox::Critical);
        EXPECT_EQ(answerer.seen().title, text::decode(store::app_title()));
    }
}

// A screen reader's change waits for the event loop to be judged; a handler that runs before
// that and reads or changes the box finds it judged first.
TEST_F(RefusalTest, AChangeThroughAccessibilityIsJudgedBeforeTheProgramUsesTheBox) {
    // One way for a handler to use a box whose last change is still waiting to be judged. prepare
    // runs before the text is set and does nothing unless a case needs it.
    struct ProgramUse {
        const char* control;
        const char* use;
        // What the program read, or the box's text after the program changed it.
        std::function<QByteArray(Window&)> act;
        QByteArray expected;
        std::function<void(Window&)> prepare = [](Window&) {};
    };
    const QByteArray before = sj(u8"表示ｶﾅ");
    const auto read = [](const char* control) {
        return [control](Window& w) { return w.text(control); };
    };
    // Expecting 表示新ｶﾅ checks two things at once: the refused text is gone, and the caret is back
    // at 2 when the new character goes in.
    const auto inserted = [](const char* control) {
        return [control](Window& w) {
            w.replaceSelection(control, sj(u8"新"));
            return w.text(control);
        };
    };
    // The cases share the window and their order matters: the entry added to Combo1 in one case is
    // the entry at index 0 that the next one selects and removes.
    const std::vector<ProgramUse> uses{
        {"Text1", "read", read("Text1"), before},
        {"Combo1", "read", read("Combo1"), before},
        {"Text2", "read", read("Text2"), before},
        {"Text2", "read as a body",
         [](Window& w) { return text::encode(w.bodyText("Text2")).bytes; }, before},
        {"Text1", "insert", inserted("Text1"), sj(u8"表示新ｶﾅ")},
        {"Combo1", "insert", inserted("Combo1"), sj(u8"表示新ｶﾅ")},
        {"Text2", "insert", inserted("Text2"), sj(u8"表示新ｶﾅ")},
        {"Combo1", "add the first entry",
         [](Window& w) {
             w.addItem("Combo1", sj(u8"分類"));
             return w.text("Combo1");
         },
         before},
        {"Combo1", "remove the current entry",
         [](Window& w) {
             w.removeItem("Combo1", 0);
             return w.text("Combo1");
         },
         before, [](Window& w) { w.setCurrentIndex("Combo1", 0); }},
        {"Text1", "set",
         [](Window& w) {
             w.setText("Text1", sj(u8"設定"));
             return w.text("Text1");
         },
         sj(u8"設定")},
    };
    for (const ProgramUse& use : uses) {
        SCOPED_TRACE(std::string(use.control) + " " + use.use);
        use.prepare(*window);
        window->setText(use.control, before);
        placeCaret(use.control, 2);
        MessageAnswerer answerer;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(target(use.control));
        ASSERT_TRUE(reader && reader->editableTextInterface());
        // Emptying and inserting are two changes, yet both must be undone: 表示ｶﾅ becomes empty,
        // then 読み😀, and has to be 表示ｶﾅ again by the time the program looks.
        reader->editableTextInterface()->deleteText(0, reader->textInterface()->characterCount());
        reader->editableTextInterface()->insertText(0, utf8(u8"読み😀"));
        // Follows the insertion directly. Running the event loop in between would let the change
        // be judged there, and the case would no longer show that the program's own call brings it
        // about.
        EXPECT_EQ(use.act(*window), use.expected);
        ASSERT_TRUE(answerer.answered());
        EXPECT_TRUE(answerer.seen().text.startsWith(utf8(u8"「😀」(U+1F600)")));
    }
}

TEST_F(RefusalTest, UndoingARefusedPasteBringsBackTheSelectionItReplaced) {
    window->setText("Text1", sj(u8"一二三四"));
    auto* box = child<QLineEdit>(*window, "Text1");
    // Start 1 and length 2 select 二三, which the paste replaces before it is refused.
    box->setSelection(1, 2);
    MessageAnswerer answerer;
    give("Text1", Input::Pasted, utf8(u8"😀"));
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(box->text(), utf8(u8"一二三四"));
    EXPECT_EQ(box->selectedText(), utf8(u8"二三"));

    window->setText("Text2", sj(u8"一二\r\n三四"));
    auto* area = child<QPlainTextEdit>(*window, "Text2");
    QTextCursor cursor = area->textCursor();
    // The anchor stays at 1 while the position moves to 4, which selects 二, the line break and 三.
    // The break is one position here although the program reads it as two bytes, CR and LF.
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    MessageAnswerer again;
    give("Text2", Input::Pasted, utf8(u8"😀"));
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(window->text("Text2"), sj(u8"一二\r\n三四"));
    EXPECT_EQ(area->textCursor().selectionStart(), 1);
    EXPECT_EQ(area->textCursor().selectionEnd(), 4);
}

TEST_F(RefusalTest, TextsCodePage932HoldsComeInWithoutAMessage) {
    const QString accepted = utf8(u8"ソ能①ⅰｶﾅ");
    for (const char* control : {"Text1", "Text2", "Text3", "Combo1"}) {
        for (Input input : {Input::Typed, Input::Pasted, Input::Committed}) {
            SCOPED_TRACE(describe({control, input, {}, {}}));
            // Emptied first, so that the text read afterwards is just what this input brought in.
            window->setText(control, {});
            MessageAnswerer answerer;
            give(control, input, accepted);
            // A message could come later from the event loop, so it gets two rounds to appear
            // before its absence is checked.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_FALSE(answerer.seen().seen);
            EXPECT_EQ(window->text(control), text::encode(accepted).bytes);
        }
    }
}

TEST_F(RefusalTest, AReadOnlyTextAreaTakesNothingIn) {
    const QByteArray body = sj(u8"表示\r\n内容");
    window->setText("Text5", body);
    for (Input input : {Input::Typed, Input::Pasted, Input::Committed, Input::Dropped}) {
        SCOPED_TRACE(describe({"Text5", input, {}, {}}));
        // Code page 932 holds ソ, so a body left unchanged is due to the area being read-only and
        // not to a refused character.
        give("Text5", input, utf8(u8"ソ"));
        QTest::keyClick(target("Text5"), Qt::Key_Backspace);
        EXPECT_EQ(window->text("Text5"), body);
    }
}

// Covers three outcomes: an empty clipboard gives empty bytes, a text the code page holds gives
// its encoding, and any other gives no value and a message. Callers can thus tell nothing to paste
// from a refusal.
TEST(ClipboardTest, TheClipboardTextComesEncodedOrNotAtAll) {
    QtPlatform platform;
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(platform.clipboardText(), QByteArray());

    QGuiApplication::clipboard()->setText(utf8(u8"表示ｶﾅ"));
    EXPECT_EQ(platform.clipboardText(), sj(u8"表示ｶﾅ"));

    QGuiApplication::clipboard()->setText(utf8(u8"表😀"));
    MessageAnswerer answerer;
    // 表 alone could be encoded, but one bad character refuses the whole text; no part of it is
    // returned.
    EXPECT_EQ(platform.clipboardText(), std::nullopt);
    ASSERT_TRUE(answerer.answered());
    EXPECT_TRUE(answerer.seen().text.contains(utf8(u8"「😀」(U+1F600)")));
    EXPECT_EQ(answerer.seen().icon, QMessageBox::Critical);
}

} // namespace
} // namespace ui::qt::testing
