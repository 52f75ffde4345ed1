#include "password/current_password_dialog.h"
#include "password/password_gate.h"
#include "password/password_hash.h"
#include "password/password_setting_dialog.h"
#include "support/password_fixtures.h"
#include "support/qt_app.h"
#include "text/sjis.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt_input.h"
#include "support/qt_modal.h"

#include <gtest/gtest.h>

namespace {

using qt_testing::when_modal;

const QString TYPED = QStringLiteral("qzx");
const QString COMMITTED = QStringLiteral("秘");

// Asks the focus widget every query, by each of the three ways an input method can ask, and
// fails on any answer that is a text with more in it than the asterisks the box shows.
void expect_no_text_given(const char* box) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    for (quint64 bit = 1; bit <= quint64(Qt::ImPlatformData); bit <<= 1) {
        const auto query = Qt::InputMethodQuery(bit);
        QInputMethodQueryEvent event(query);
        QCoreApplication::sendEvent(focus, &event);
        const QVariant answers[] = {focus->inputMethodQuery(query), event.value(query),
                                    QGuiApplication::inputMethod()->queryFocusObject(query, {})};
        for (const QVariant& answer : answers) {
            if (answer.metaType().id() != QMetaType::QString)
                continue;
            const QString text = answer.toString();
            EXPECT_EQ(text, QString(text.size(), QLatin1Char('*')))
                << box << ", query 0x" << std::hex << bit;
        }
    }
}

// Clicks into the box, types and commits as a user with an input method does, leaves the
// caret inside with one character selected, and checks what the input method is told.
void type_into(QWidget& dialog, const char* name) {
    auto* box = dialog.findChild<QLineEdit*>(name);
    ASSERT_TRUE(box) << name;
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << name;
    ASSERT_TRUE(qt_testing::click_into(*box)) << name;
    qt_testing::type(TYPED);
    qt_testing::commit(COMMITTED);
    qt_testing::press(Qt::Key_Left);
    qt_testing::press(Qt::Key_Left, {}, Qt::ShiftModifier);
    ASSERT_TRUE(box->hasSelectedText()) << name;

    expect_no_text_given(name);
    const Qt::InputMethodHints hidden =
        Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    EXPECT_EQ(box->inputMethodHints() & hidden, hidden) << name;
    EXPECT_EQ(Qt::InputMethodHints(box->inputMethodQuery(Qt::ImHints).toInt()) & hidden, hidden)
        << name;
}

class PasswordInputMethod : public ::testing::Test {
protected:
    void start(const QByteArray& stored) {
        fake::write_secret_and_plain_memos(dir, stored);
        ASSERT_TRUE(app.start(dir));
    }
    static QByteArray password() { return text::sj(u8"qzx秘"); }

    fake::StoreDir dir;
    qt_testing::QtApp app;
};

TEST_F(PasswordInputMethod, SettingBoxesTellTheInputMethodNothingAndTakeItsCommits) {
    start({});
    when_modal("F_pass", [](QWidget& dialog) {
        type_into(dialog, "Text1");
        type_into(dialog, "Text2");
        // The boxes hold an asterisk for each character; what was typed only the program knows.
        for (const char* name : {"Text1", "Text2"})
            EXPECT_EQ(dialog.findChild<QLineEdit*>(name)->text(),
                      QString(TYPED.size() + COMMITTED.size(), QLatin1Char('*')))
                << name;
        // With the boxes not as typed "設定" would answer with a message box.
        const char* button = ::testing::Test::HasFailure() ? "Command2" : "Command1";
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    ui::Context context = app.ctx();
    password::PasswordSettingDialog(context).showModal();
    EXPECT_TRUE(password::password_matches(app.store.settings[0], password()));
}

TEST_F(PasswordInputMethod, PromptBoxesTellTheInputMethodNothingAndTakeItsCommits) {
    start(password::scramble_password(password()).value());
    const auto answer = [](QWidget& dialog) {
        type_into(dialog, "Text1");
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    ui::Context context = app.ctx();
    when_modal("F_nowpass", answer);
    EXPECT_EQ(password::ask_current_password(context), password::CurrentPassword::Ok);
    when_modal("F_passin", answer);
    EXPECT_TRUE(password::password_gate(context, 1));
}

} // namespace
