/*
 * Feeds text with line breaks and tabs into one-line boxes by each of four routes and checks that
 * the breaks and tabs turn into spaces. field() finds the line edit to work on, whether it stands
 * alone or sits in a combo box, and give() acts out the chosen route at the caret. Text set by the
 * program itself and entries picked from a list take another path and must keep their tabs. The
 * window is shown before each test and closed after it, as the menu and the caret position need a
 * live widget.
 */
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace ui::qt::testing {
namespace {

using ui::ControlKind;

enum class Way { Committed, Dropped, Inserted, PastedFromMenu };

class OneLineTest : public ::testing::Test {
protected:
    OneLineTest()
        : window(platform.createWindow(
              dialog_layout({{"Combo1", ControlKind::ComboBox, {}, 0, 0, 2000, 390, 0},
                             {"Text1", ControlKind::TextBox, {}, 0, 400, 2000, 300, 1},
                             {"Text2", ControlKind::TextArea, {}, 0, 800, 2000, 900, 2}}),
              nullptr)) {
        show_and_wait(*window);
    }
    ~OneLineTest() override { window->close(); }

    // A combo box is tried first; when the name belongs to none, the lookup yields null and the
    // control is taken as a plain line edit.
    QLineEdit* field(const char* control) {
        if (auto* combo = child<QComboBox>(*window, control))
            return combo->lineEdit();
        return child<QLineEdit>(*window, control);
    }

    void give(const char* control, Way way, const QString& text) {
        QLineEdit* box = field(control);
        switch (way) {
        case Way::Committed: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            break;
        }
        case Way::Dropped: {
            QMimeData data;
            data.setText(text);
            // The drop is aimed at the caret's own rectangle, so the text lands where the other
            // routes put it and one expected result fits them all.
            const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            // Qt wants a drag to enter a widget before it is dropped there, so the pair is sent in
            // this order.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            break;
        }
        case Way::Inserted:
            // Latin-1 is enough for the plain ASCII text used here.
            window->replaceSelection(control, text.toLatin1());
            break;
        case Way::PastedFromMenu: {
            QGuiApplication::clipboard()->setText(text);
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                    box->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(box, &click);
            // The menu is open but does not block, so it can be fetched as the active popup.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            // The entry is known by its translated label; comparing the start alone allows for a
            // shortcut printed after it.
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste")))
                    action->trigger();
            menu->close();
            break;
        }
        }
    }

    QtPlatform platform;
    std::unique_ptr<Window> window;
};

TEST_F(OneLineTest, EveryWayALineBreakComesInItBecomesASpace) {
    for (const char* control : {"Text1", "Combo1"})
        for (Way way : {Way::Committed, Way::Dropped, Way::Inserted, Way::PastedFromMenu}) {
            SCOPED_TRACE(std::string(control) + " way " + std::to_string(int(way)));
            window->setText(control, "ab");
            field(control)->setCursorPosition(1);
            // "\r\n" counts as one break, so the text becomes "x y z " with a space at its end.
            // Put between "a" and "b" it gives "ax y z b", and the caret moves from 1 past six
            // characters to 7.
            give(control, way, QStringLiteral("x\r\ny\tz\r"));
            EXPECT_EQ(window->text(control), "ax y z b");
            EXPECT_EQ(field(control)->cursorPosition(), 7);
        }
    // A box of several lines keeps them.
    window->setText("Text2", {});
    window->replaceSelection("Text2", "x\r\ny\tz");
    EXPECT_EQ(window->text("Text2"), "x\r\ny\tz");
}

// What the program puts in a box, and an entry picked from a combo box's list, stay as the
// store files hold them.
TEST_F(OneLineTest, TheProgramsOwnTextsAndPickedEntriesComeInAsTheyAre) {
    window->setText("Text1", "a\tb");
    EXPECT_EQ(window->text("Text1"), "a\tb");
    window->addItem("Combo1", "c\td");
    window->addItem("Combo1", "e\tf");
    // This text is not in the list, so the combo box has to hold it in its field alone.
    window->setText("Combo1", "g\th");
    EXPECT_EQ(window->text("Combo1"), "g\th");
    window->setCurrentIndex("Combo1", 0);
    EXPECT_EQ(window->text("Combo1"), "c\td");
    // Picks through the widget itself, as a user would, where the line before the last check went
    // through the window.
    child<QComboBox>(*window, "Combo1")->setCurrentIndex(1);
    EXPECT_EQ(window->text("Combo1"), "e\tf");
}

} // namespace
} // namespace ui::qt::testing
