/*
 * Sends keys, input method commits and paste gestures to boxes that have a key press handler, and
 * checks what the handler is given and what the box holds afterwards. The handler gets the typed
 * text as encoded bytes, and its answer goes into the box in place of the key. An empty answer
 * swallows the key, an answer of "\b" deletes backwards, and other text is inserted. The fixture
 * offers a capture box, a plain text box, a text area and a button, so the same contract can be
 * tried on different widgets.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

// One key press as the test gives it: a key with its text, or an input method's commit.
struct Press {
    // Not used when the text is committed, since an input method's commit carries no key.
    Qt::Key key;
    QString text;
    bool committed = false;
};

struct KeyCase {
    const char* what;
    std::vector<Press> presses;
    QByteArray handed; // what the handler received, one after another
    QString shown;     // what the capture box holds afterwards
};

class KeyTest : public ::testing::Test {
protected:
    KeyTest()
        : window(platform.createWindow(
              dialog_layout(
                  {{"Text1", ControlKind::KeyCapture, {}, 0, 0, 2000, 300, 0, sj(u8"パスワード")},
                   {"Text2", ControlKind::TextBox, {}, 0, 400, 2000, 300, 1},
                   {"Text3", ControlKind::TextArea, {}, 0, 800, 2000, 900, 2},
                   {"Command1", ControlKind::Button, sj(u8"OK"), 0, 1800, 900, 375, 3}}),
              nullptr)) {}

    // A commit reaches the widget as an input method event and not as a key event, so a box that
    // watched key events alone would miss it.
    void press(QWidget* box, const Press& p) {
        if (p.committed) {
            QInputMethodEvent commit;
            commit.setCommitString(p.text);
            QApplication::sendEvent(box, &commit);
            return;
        }
        QTest::sendKeyEvent(QTest::Click, box, p.key, p.text, Qt::NoModifier);
    }

    QtPlatform platform;
    std::unique_ptr<Window> window;
};

// The capture handler of a password box: it keeps what was typed and shows a '*' for it,
// lets Backspace act, and swallows Enter and Escape.
TEST_F(KeyTest, ACaptureBoxShowsAnAsteriskForEachKey) {
    const std::vector<KeyCase> cases{
        {"letters", {{Qt::Key_A, "a"}, {Qt::Key_B, "b"}, {Qt::Key_C, "c"}}, "abc", "***"},
        {"backspace", {{Qt::Key_A, "a"}, {Qt::Key_B, "b"}, {Qt::Key_Backspace, "\b"}}, "ab\b", "*"},
        {"enter and escape",
         {{Qt::Key_A, "a"}, {Qt::Key_Return, "\r"}, {Qt::Key_Escape, "\x1b"}},
         "a\r\x1b",
         "*"},
        {"committed double-byte characters",
         {{Qt::Key_unknown, utf8(u8"秘密"), true}, {Qt::Key_X, "x"}},
         sj(u8"秘密") + "x",
         "***"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box, so it is emptied before each. The handler is set anew as well,
        // because it writes to the byte array of this round.
        window->setText("Text1", {});
        QByteArray handed;
        window->onKeyPress("Text1", [&](const QByteArray& typed) {
            handed += typed;
            if (typed == "\b")
                return typed;
            if (typed == "\r" || typed == "\x1b")
                return QByteArray();
            return QByteArray("*");
        });
        auto* box = child<QLineEdit>(*window, "Text1");
        for (const Press& p : c.presses)
            press(box, p);
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(box->displayText(), QString(c.shown.size(), QLatin1Char('*')));
    }
}

// The answer may differ from the key in length and in kind: 'a' turns into a double-byte
// character, 'x' vanishes and 'b' and 'c' pass, which leaves three characters.
TEST_F(KeyTest, TheHandlersAnswerDecidesWhatTheBoxReceives) {
    window->onKeyPress("Text2", [](const QByteArray& typed) {
        if (typed == "a")
            return sj(u8"ア");
        if (typed == "x")
            return QByteArray();
        return typed;
    });
    auto* box = child<QLineEdit>(*window, "Text2");
    for (char key : {'a', 'b', 'x', 'c'})
        QTest::keyClick(box, key);
    EXPECT_EQ(window->text("Text2"), sj(u8"アbc"));
    // The handler passes "\b" through, so the box deletes its last character, the "c".
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(window->text("Text2"), sj(u8"アb"));

    QByteArray lastArea;
    window->onKeyPress("Text3", [&](const QByteArray& typed) {
        lastArea = typed;
        // Enter arrives as a lone "\r", whatever line break the text area stores. The answer here
        // is longer than the key, and its "\r\n" must become one line break with the dashes on the
        // next line.
        return typed == "\r" ? QByteArray("\r\n--") : typed;
    });
    auto* area = child<QPlainTextEdit>(*window, "Text3");
    QTest::keyClick(area, 'z');
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(lastArea, QByteArray("\r"));
    EXPECT_EQ(window->text("Text3"), QByteArray("z\r\n--"));
}

TEST_F(KeyTest, EnterAndEscapeInACaptureBoxNeitherCloseTheDialogNorPressAButton) {
    int clicks = 0;
    int closeRequests = 0;
    window->onClick("Command1", [&] { ++clicks; });
    window->onCloseRequest([&] { ++closeRequests; });
    // Handing the key back is the harder case, since the box is then told to act on Enter and
    // Escape.
    window->onKeyPress("Text1", [](const QByteArray& typed) { return typed; });
    show_and_wait(*window);
    auto* box = child<QLineEdit>(*window, "Text1");
    // A default button would normally be pressed by Enter in a dialog, so the test would prove
    // little without one.
    child<QPushButton>(*window, "Command1")->setDefault(true);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(closeRequests, 0);
    EXPECT_TRUE(window->isOpen());
    window->close();
}

TEST_F(KeyTest, NothingReachesACaptureBoxButThroughItsHandler) {
    int handled = 0;
    window->onKeyPress("Text1", [&](const QByteArray&) {
        ++handled;
        return QByteArray("*");
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("secret"));
    auto* box = child<QLineEdit>(*window, "Text1");
    // Shift+Insert is a paste shortcut, and a middle click pastes the selection on platforms that
    // have one. Both would put text in the box without a key press for the handler to judge.
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(box, Qt::MiddleButton);
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(box->acceptDrops());
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(handled, 0);
}

} // namespace
} // namespace ui::qt::testing
