/*
 * Drives the real Qt password dialog with key events and checks what the gate makes of them.
 * start() stores a scrambled password, answer_prompt() registers a handler that types and presses
 * OK once the dialog opens, and gate() runs the prompt. The handler has to be registered before
 * gate() is called, because the gate returns only after the dialog has been answered.
 */
#include "password/password_gate.h"
#include "password/password_hash.h"
#include "support/password_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using text::sj;

using qt_testing::when_modal;

// Presses the keys of the test in the box: Latin letters, Backspace, and a double-byte
// character committed by an input method.
void press_keys(QLineEdit& box, const QString& letters, bool backspace, const QString& committed) {
    QTest::keyClicks(&box, letters);
    if (backspace)
        QTest::keyClick(&box, Qt::Key_Backspace);
    // The double-byte character has no key of its own here, so it arrives as an input method
    // commit, which sendEvent delivers before it returns.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QCoreApplication::sendEvent(&box, &commit);
}

class PasswordPromptWidgets : public ::testing::Test {
protected:
    void start(const QByteArray& password) {
        fake::write_secret_and_plain_memos(dir, password::scramble_password(password).value());
        ASSERT_TRUE(app.start(dir));
    }
    bool gate() {
        ui::Context ctx = app.ctx();
        return password::password_gate(ctx, 1);
    }
    // Types into F_passin, checks the asterisks and presses "OK".
    void answer_prompt(const QString& letters, bool backspace, const QString& committed) {
        // Captured by copy, because the handler runs after answer_prompt() has returned.
        when_modal("F_passin", [=](QWidget& dialog) {
            auto* box = dialog.findChild<QLineEdit*>("Text1");
            auto* ok = dialog.findChild<QPushButton*>("Command1");
            ASSERT_TRUE(box && ok);
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_EQ(box->accessibleName(), QStringLiteral("パスワードを入力して下さい"));
            press_keys(*box, letters, backspace, committed);
            // Backspace adds an asterisk instead of removing one. For "abx", Backspace and 秘 that
            // makes 3 + 1 + 1 = 5.
            const int presses = int(letters.size()) + (backspace ? 1 : 0) + 1;
            EXPECT_EQ(box->text(), QString(presses, QLatin1Char('*')));
            EXPECT_EQ(box->displayText().size(), presses);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(PasswordPromptWidgets, KeysTypedCleanlyWithADoubleByteCharacterMatch) {
    start("ab" + sj(u8"秘"));
    answer_prompt("ab", false, QStringLiteral("秘"));
    EXPECT_TRUE(gate());
}

TEST_F(PasswordPromptWidgets, BackspaceIsAKeyPressSoTheCorrectedEntryDoesNotMatch) {
    start("ab" + sj(u8"秘"));
    answer_prompt("abx", true, QStringLiteral("秘"));
    bool told = false;
    // told proves that the message box opened; without it, a gate that refused silently would pass
    // too.
    when_modal("MessageBox", [&](QWidget& box) {
        auto* message = qobject_cast<QMessageBox*>(&box);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), QStringLiteral("パスワードが間違っています。"));
        told = true;
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(gate());
    EXPECT_TRUE(told);
}

} // namespace
