#include "support/edit_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using fake::index_record;
using qt_testing::press;
using qt_testing::when_modal;
using text::sj;

enum class Way {
    Typed,
    Pasted,
    Dropped,
    Committed,
    // Qt's accessibility interface, as a screen reader, a dictation program or a test driver
    // reaches it: a whole new text, which a box of several lines takes in two steps.
    ReplacedByReader,
    DeletedThenInserted,
    SetByReader,
};

struct Change {
    Way way;
    const char* name;
    QString given;
};

const std::vector<Change> CHANGES{
    {Way::Typed, "typed", QStringLiteral("😀")},
    {Way::Pasted, "pasted", QStringLiteral("貼付😀")},
    {Way::Dropped, "dropped", QStringLiteral("落とす😀")},
    {Way::Committed, "committed by an input method", QStringLiteral("変換😀")},
    {Way::ReplacedByReader, "replaced through accessibility", QStringLiteral("読み上げ😀")},
    {Way::DeletedThenInserted, "deleted, then inserted through accessibility",
     QStringLiteral("口述😀")},
    {Way::SetByReader, "set through accessibility", QStringLiteral("設定😀")},
};

bool through_accessibility(Way way) {
    return way == Way::ReplacedByReader || way == Way::DeletedThenInserted ||
           way == Way::SetByReader;
}

struct Caret {
    int anchor;
    int position;
    bool operator==(const Caret&) const = default;
};

// What the user edits: a combo box's field, or the box itself.
QWidget* edit_of(QWidget& window, const char* control) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return widget;
}

// What the box shows, read past the window layer, which would settle a waiting change.
QString shown(QWidget& box) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(&box))
        return area->toPlainText();
    return static_cast<QLineEdit&>(box).text();
}

Caret caret_of(QWidget& box) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(&box))
        return {area->textCursor().anchor(), area->textCursor().position()};
    auto& line = static_cast<QLineEdit&>(box);
    const int position = line.cursorPosition();
    if (!line.hasSelectedText())
        return {position, position};
    const int start = line.selectionStart();
    return {position == start ? line.selectionEnd() : start, position};
}

void select(QWidget& box, Caret selection) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(&box)) {
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(selection.anchor);
        cursor.setPosition(selection.position, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        return;
    }
    static_cast<QLineEdit&>(box).setSelection(selection.anchor,
                                              selection.position - selection.anchor);
}

QAccessibleInterface* accessible(QWidget& box) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&box);
    EXPECT_TRUE(found && found->editableTextInterface() && found->textInterface());
    return found;
}

// Drops the text near the start of the box, away from the caret.
void drop(QWidget& box, const QString& text) {
    auto* area = qobject_cast<QPlainTextEdit*>(&box);
    QWidget* into = area ? area->viewport() : &box;
    QMimeData data;
    data.setText(text);
    const QPoint at(4, into->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(into, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(into, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(into, &dropped);
}

// Keys, pastes and commits go to the widget holding the focus; drops to the box under the
// mouse; a screen reader reaches the box through its accessibility interface.
void give(QWidget& box, Way way, const QString& text) {
    switch (way) {
    case Way::Typed:
        press(Qt::Key_unknown, text);
        return;
    case Way::Pasted:
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        return;
    case Way::Dropped:
        drop(box, text);
        return;
    case Way::Committed:
        qt_testing::commit(text);
        return;
    case Way::ReplacedByReader: {
        QAccessibleInterface* reader = accessible(box);
        reader->editableTextInterface()->replaceText(0, reader->textInterface()->characterCount(),
                                                     text);
        return;
    }
    case Way::DeletedThenInserted: {
        QAccessibleInterface* reader = accessible(box);
        reader->editableTextInterface()->deleteText(0, reader->textInterface()->characterCount());
        reader->editableTextInterface()->insertText(0, text);
        return;
    }
    case Way::SetByReader:
        accessible(box)->setText(QAccessible::Value, text);
        return;
    }
}

// Answers every message box while it lives, noting its text.
class MessageAnswers final {
public:
    MessageAnswers() {
        m_timer.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts << box->text();
                box->close();
            }
        });
        m_timer.start(10);
    }
    // Waits for the next message box to have been answered; its text, or none.
    QString next() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_texts.size() > m_read; }));
        return m_texts.value(m_read++);
    }
    // The messages no one has asked for.
    QStringList unread() const { return m_texts.mid(m_read); }

private:
    QTimer m_timer;
    QStringList m_texts;
    qsizetype m_read = 0;
};

bool names_the_emoji(const QString& message) {
    return message.startsWith(QStringLiteral("「😀」(U+1F600)"));
}

// Every way a refused change comes into the box leaves its text and its caret, here with a
// character selected, as they were.
void refuse_every_way(QWidget& window, const char* control, MessageAnswers& messages) {
    QWidget* box = edit_of(window, control);
    ASSERT_TRUE(box);
    for (const Change& change : CHANGES) {
        SCOPED_TRACE(std::string(control) + " " + change.name);
        // A message box just answered hands the activation back in its own time.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(qt_testing::click_into(*box));
        const QString before = shown(*box);
        ASSERT_GE(before.size(), 2);
        select(*box, {2, 1});
        const Caret caret = caret_of(*box);
        ASSERT_EQ(caret, (Caret{2, 1}));
        give(*box, change.way, change.given);
        const QString message = messages.next();
        EXPECT_TRUE(names_the_emoji(message)) << message.toStdString();
        EXPECT_EQ(shown(*box), before);
        EXPECT_EQ(caret_of(*box), caret);
    }
}

void click(QWidget& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

const QByteArray BODY = sj(u8"一行目の本文\r\n二行目は表（ﾋｮｳ）");
const QByteArray INDEX =
    index_record("2026/12/01", sj(u8"仕事"), sj(u8"会議の記録"), 1, "26/12/01 10:00:00");

// The program on a folder of one memo with a body.
class RefusedChanges : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_memo_folder(dir, INDEX, {sj(u8"全部"), sj(u8"仕事")}, {{1, BODY}});
        file = dir.read("memo/m0000001.txt");
        ASSERT_TRUE(app.start(dir));
    }

    // Opens the memo for correction, and act on the dialog; act must close it.
    void correct(const std::function<void(QWidget&)>& act) {
        app.clickRow(1);
        when_modal("F_kinyu", act);
        click(*app.main(), "Command3");
    }

    // The memo as it was: the body file keeps its bytes, and the index changes only in the
    // memo's update time, which a correction always renews.
    void expectMemoAsItWas() {
        EXPECT_EQ(dir.read("memo/m0000001.txt"), file);
        ASSERT_EQ(app.store.memo_count(), 1);
        const QByteArray kousin = app.store.memos[1].kousin;
        EXPECT_NE(kousin, "26/12/01 10:00:00");
        EXPECT_EQ(dir.read("kotav.dat"),
                  index_record("2026/12/01", sj(u8"仕事"), sj(u8"会議の記録"), 1, kousin));
        EXPECT_TRUE(messages.unread().isEmpty()) << messages.unread().join('\n').toStdString();
    }

    fake::StoreDir dir;
    QByteArray file;
    qt_testing::QtApp app;
    MessageAnswers messages;
};

TEST_F(RefusedChanges, TheEntryDialogsBoxesKeepTheirTextsAndTheSaveKeepsTheMemo) {
    correct([&](QWidget& dialog) {
        for (const char* control : {"Combo1", "Text2", "Text3", "Text1"})
            refuse_every_way(dialog, control, messages);
        click(dialog, "Command1");
    });
    expectMemoAsItWas();
}

// A screen reader changes the body while the focus is on "登録", which is pressed before the
// change has come back to the event loop: the save reads the body as the check left it.
TEST_F(RefusedChanges, ABodyChangedThroughAccessibilityJustBeforeTheSaveKeepsItsFile) {
    for (const Change& change : CHANGES) {
        if (!through_accessibility(change.way))
            continue;
        SCOPED_TRACE(change.name);
        correct([&](QWidget& dialog) {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QWidget* body = edit_of(dialog, "Text1");
            ASSERT_TRUE(qt_testing::click_into(*body));
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QWidget*>("Command1"));
            give(*body, change.way, change.given);
            press(Qt::Key_Space, QStringLiteral(" "));
            const QString message = messages.next();
            EXPECT_TRUE(names_the_emoji(message)) << message.toStdString();
        });
        expectMemoAsItWas();
    }
}

TEST_F(RefusedChanges, TheMainWindowsAndTheBulkDeletionsBoxesKeepTheirTexts) {
    QWidget& main = *app.main();
    ASSERT_TRUE(app.activate());
    ASSERT_TRUE(qt_testing::click_into(*edit_of(main, "Combo2")));
    qt_testing::commit(QStringLiteral("会議"));
    refuse_every_way(main, "Combo1", messages);
    refuse_every_way(main, "Combo2", messages);
    EXPECT_EQ(app.window().text("Combo1"), sj(u8"全部"));
    EXPECT_EQ(app.window().text("Combo2"), sj(u8"会議"));

    bool closed = false;
    when_modal("F_zensakujo", [&](QWidget& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(qt_testing::click_into(*edit_of(dialog, "Combo1")));
        qt_testing::commit(QStringLiteral("仕事"));
        refuse_every_way(dialog, "Combo1", messages);
        click(dialog, "Command2");
        closed = true;
    });
    // The menu runs its handler once the event loop is back.
    main.findChild<QAction*>("menu_ikkatu")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(messages.unread().isEmpty()) << messages.unread().join('\n').toStdString();
    EXPECT_EQ(dir.read("kotav.dat"), INDEX);
    EXPECT_EQ(dir.read("memo/m0000001.txt"), file);
}

} // namespace
