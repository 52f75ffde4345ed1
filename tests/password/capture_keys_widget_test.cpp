#include "password/current_password_dialog.h"
#include "password/password_gate.h"
#include "support/password_fixtures.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qt_testing::press;
using qt_testing::type;
using qt_testing::when_modal;

QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The keyboard alone in a password prompt: the password typed around a Tab to "OK" and back,
// then Tab to the button the case presses with its key.
void answer_by_keyboard(QWidget& dialog, const QString& button, Qt::Key key) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The entry box has the focus as the dialog opens.
    ASSERT_TRUE(QTest::qWaitFor([] { return focused() == QStringLiteral("Text1"); }));
    type(QStringLiteral("ab"));
    press(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focused(), QStringLiteral("Command1"));
    press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("Text1"));
    type(QStringLiteral("c"));
    press(Qt::Key_Tab, QStringLiteral("\t"));
    press(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focused(), QStringLiteral("Command2"));
    press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("Command1"));
    if (button == QStringLiteral("Command2"))
        press(Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(focused(), button);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("***"));
    press(key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
}

struct CaptureCase {
    const char* dialog;
    const char* button;
    Qt::Key key;
    bool opened; // the password "abc" was taken
};

class CaptureKeys : public ::testing::Test {
protected:
    void SetUp() override {
        fake::write_secret_and_plain_memos(dir, fake::stored_abc());
        ASSERT_TRUE(app.start(dir));
    }

    // Opens the dialog of the case as the program does; true when "abc" was taken.
    bool ask(const char* dialog) {
        ui::Context ctx = app.ctx();
        if (QByteArray(dialog) == "F_passin")
            return password::password_gate(ctx, 1);
        return password::ask_current_password(ctx) == password::CurrentPassword::Ok;
    }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(CaptureKeys, TabReachesTheButtonsWhichSpaceAndEnterPress) {
    const std::vector<CaptureCase> cases{
        {"F_passin", "Command1", Qt::Key_Space, true},
        {"F_passin", "Command2", Qt::Key_Return, false},
        {"F_nowpass", "Command1", Qt::Key_Return, true},
        {"F_nowpass", "Command2", Qt::Key_Space, false},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.button);
        when_modal(QString::fromLatin1(c.dialog), [&](QWidget& dialog) {
            answer_by_keyboard(dialog, QString::fromLatin1(c.button), c.key);
        });
        EXPECT_EQ(ask(c.dialog), c.opened);
    }
}

} // namespace
