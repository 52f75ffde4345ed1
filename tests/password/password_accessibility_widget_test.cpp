/*
 * Checks that the password boxes give assistive technology nothing but asterisks, and that the
 * setting dialog, unlike the main window, carries a description. Each test passes a function that
 * acts as the user inside the open dialog. In the first test both boxes are hooked before any key
 * is pressed, and each change adds to a list shared by the whole file. The list is gone through
 * after the dialog has closed, so a character shown only for a moment is caught too.
 */
#include "password/password_hash.h"
#include "password/password_setting_dialog.h"
#include "support/password_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

namespace {

using qt_testing::commit;
using qt_testing::press;
using qt_testing::type;
using qt_testing::when_modal;

// A line edit tells the accessibility bus of each change with the text it inserts or removes,
// cut from the text it holds, and answers a screen reader with that text; the offscreen
// platform has no bus to listen to, so the test keeps every text the boxes ever hold.
QStringList held;

// Each change adds three entries: the text the signal carries, the accessible value and the whole
// text of the text interface. All three are read during the signal, before a later edit can
// replace them.
void keep_every_text(QLineEdit& box) {
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString& text) {
        held << text;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
        held << accessible->text(QAccessible::Value);
        QAccessibleTextInterface* shown = accessible->textInterface();
        held << shown->text(0, shown->characterCount());
    });
}

// Starts the program without a password, so the setting dialog can be shown with no current
// password to ask for.
class PasswordAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_secret_and_plain_memos(dir, {});
        ASSERT_TRUE(app.start(dir));
        // The list outlives a test, so texts kept by an earlier one would be counted and checked
        // again.
        held.clear();
    }

    // The action is registered first because showModal() comes back only after the dialog has
    // closed; the action therefore has to close it.
    void setPassword(const std::function<void(QWidget&)>& act) {
        when_modal("F_pass", act);
        ui::Context context = app.ctx();
        password::PasswordSettingDialog(context).showModal();
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

// Pastes through the box's own menu, as a right click opens it.
void paste_from_menu(QLineEdit& box) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), box.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&box, &click);
    // QLineEdit opens its menu without waiting for a choice, so it is already the active popup
    // when sendEvent() returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // Compared by their beginning, as QLineEdit may add the shortcut to the text of an action.
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isVisible() && action->text().startsWith(QLineEdit::tr("&Undo")));
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            action->trigger();
    menu->close();
}

TEST_F(PasswordAccessibility, NoTypedCharacterOfTheSettingBoxesReachesTheBus) {
    setPassword([](QWidget& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* first = dialog.findChild<QLineEdit*>("Text1");
        auto* second = dialog.findChild<QLineEdit*>("Text2");
        ASSERT_TRUE(first && second && qt_testing::click_into(*first));
        // Hooked before the first key, so that the very first character is kept as well.
        keep_every_text(*first);
        keep_every_text(*second);
        // Typed, committed and pasted, then edited: "ab秘cd", "ab秘c", "b秘c", "cdb秘c".
        type(QStringLiteral("ab"));
        commit(QStringLiteral("秘"));
        QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
        press(Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
        press(Qt::Key_Backspace, QStringLiteral("\b"));
        press(Qt::Key_Home);
        press(Qt::Key_Delete, QStringLiteral("\x7f"));
        // Home and Delete left the caret at the start, so the "cd" still on the clipboard goes in
        // front of "b秘c".
        paste_from_menu(*first);
        press(Qt::Key_Tab, QStringLiteral("\t"));
        ASSERT_EQ(QApplication::focusWidget(), second);
        type(QStringLiteral("cdb"));
        commit(QStringLiteral("秘"));
        type(QStringLiteral("c"));

        for (QLineEdit* box : {first, second}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->text(), QStringLiteral("*****"));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("*****"));
            const QString text = accessible->textInterface()->text(0, 5);
            // Compared with as many asterisks as the text has characters, so the check is on what
            // is shown and not on how much.
            EXPECT_EQ(text, QString(text.size(), QLatin1Char('*')));
        }
        // With the boxes not as typed "設定" would answer with a message box.
        const char* button = ::testing::Test::HasFailure() ? "Command2" : "Command1";
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // The boxes held only asterisks, so a match shows that the typed characters were kept apart
    // from them and edited in step.
    EXPECT_TRUE(password::password_matches(app.store.settings[0], text::sj(u8"cdb秘c")));
    // Guards against a loop over nothing. The first box gets two keys, a commit, two pastes,
    // Backspace and Delete, the second four keys and a commit: twelve edits, which at one change
    // each give 36 entries, above the floor of 30.
    ASSERT_GE(held.size(), 10 * 3);
    for (const QString& text : held)
        EXPECT_EQ(text, QString(text.size(), QLatin1Char('*')));
}

TEST_F(PasswordAccessibility, TheSettingDialogIsDescribedByItsExplanations) {
    setPassword([](QWidget& dialog) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&dialog);
        // One string holds all the explanations, joined by line breaks.
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QStringLiteral("パスワードを設定すると、［SECRET］マークを付けたメモを見るために"
                                 "はパスワードの入力が必要となります。\n"
                                 "パスワードを忘れてしまうと調べる方法はありませんので、充分ご注"
                                 "意下さい。\n"
                                 "以下に、パスワードを２回入力してください。"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    EXPECT_TRUE(app.main()->accessibleDescription().isEmpty())
        << "every label of the main window names a box";
}

} // namespace
