/*
 * Checks when a memo may be shown and when the password prompt stands in its way. The store holds
 * a secret memo in row 1 and a plain one in row 2; the prompt comes up only for the first, and
 * only while a password is set. Each test starts the program with a stored entry, queues the
 * answers to the prompts and the messages it expects, then calls the gate and looks at its
 * verdict.
 */
#include "password/password_gate.h"
#include "store/limits.h"
#include "support/centring.h"
#include "support/fake_app.h"
#include "support/password_fixtures.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

using text::sj;

class PasswordGate : public ::testing::Test {
protected:
    // Called by each test and not from SetUp(), as the stored entry differs; an empty one means no
    // password. Both memos must be listed for rows 1 and 2 to exist.
    void start(const QByteArray& stored) {
        fake::write_secret_and_plain_memos(dir, stored);
        ASSERT_TRUE(app.start(dir));
        ASSERT_EQ(app.store.listed_count, 2);
    }
    bool gate(int row) {
        ui::Context ctx = app.ctx();
        return password::password_gate(ctx, row);
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};

TEST_F(PasswordGate, WithoutAPasswordEveryMemoPassesWithoutADialog) {
    start({});
    EXPECT_TRUE(gate(1));
    EXPECT_TRUE(gate(2));
}

TEST_F(PasswordGate, UnmarkedMemoPassesWithoutADialog) {
    start(fake::stored_abc());
    EXPECT_TRUE(gate(2));
}

TEST_F(PasswordGate, PromptEmptiesTheViewerOpensCentredAndShowsOneAsteriskPerKey) {
    start(fake::stored_abc());
    app.main().setText("Text1", fake::secret_body());
    app.platform.whenOpened("F_passin", [&](fake::FakeWindow& w) {
        // Looked at from inside the prompt, so the viewer has to be emptied before the prompt
        // opens, not after the answer.
        EXPECT_TRUE(app.main().text("Text1").isEmpty());
        EXPECT_EQ(w.caption(), store::app_title());
        EXPECT_EQ(w.focused(), "Text1");
        fake::expect_centred_over(w, app.main());

        // Six key presses: a, b, Backspace, 秘, Enter and Escape. Backspace removes nothing and the
        // two bytes of 秘 count as one press, hence six asterisks.
        w.type("Text1", "ab\b" + sj(u8"秘") + "\r\x1b");
        EXPECT_EQ(w.text("Text1"), "******");
        w.click("Command2");
    });
    EXPECT_FALSE(gate(1));
}

struct GateCase {
    const char* name;
    QByteArray keys;
    bool wrongMessage;
    bool allowed;
};

TEST_F(PasswordGate, ComparesEveryKeyPressedBeforeOk) {
    // Backspace and Enter are part of what is compared: "abx\bc" is five keys and not "abc". An
    // empty entry is refused too, but without the message.
    const GateCase cases[] = {
        {"typed cleanly", "abc", false, true},
        {"corrected with Backspace", "abx\bc", true, false},
        {"Enter pressed in the box", "abc\r", true, false},
        {"other case", "ABC", true, false},
        {"nothing typed", "", false, false},
    };
    start(fake::stored_abc());
    for (const GateCase& c : cases) {
        app.platform.whenOpened("F_passin",
                                [&](fake::FakeWindow& w) { fake::type_and_confirm(w, c.keys); });
        if (c.wrongMessage)
            app.platform.expectMessage(sj(u8"パスワードが間違っています。"), ui::MB_OK, {});
        EXPECT_EQ(gate(1), c.allowed) << c.name;
    }
}

TEST_F(PasswordGate, CanselAndClosingRefuseSilentlyEvenAfterTheRightKeys) {
    start(fake::stored_abc());
    app.platform.whenOpened("F_passin", [](fake::FakeWindow& w) {
        w.type("Text1", "abc");
        w.click("Command2");
    });
    EXPECT_FALSE(gate(1));
    app.platform.whenOpened("F_passin", [](fake::FakeWindow& w) {
        w.type("Text1", "abc");
        w.requestClose();
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_FALSE(gate(1));
}

TEST_F(PasswordGate, AsksAgainAtEveryCallWithAnEmptyBuffer) {
    start(fake::stored_abc());
    app.platform.whenOpened("F_passin",
                            [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    // Had the first keys stayed in the buffer, the second entry would read "abcabc".
    app.platform.whenOpened("F_passin",
                            [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    // The two prompts queued above are used up in order, one by each call.
    EXPECT_TRUE(gate(1));
    EXPECT_TRUE(gate(1));
}

} // namespace
