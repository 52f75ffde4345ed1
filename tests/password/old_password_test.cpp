#include "password/password_gate.h"
#include "support/fake_app.h"
#include "support/password_fixtures.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

using text::sj;

// What both mismatch messages add below their first line for a password that cannot be
// checked.
const char8_t* const OLD_FORM_NOTE =
    u8"\r\nこのパスワードは以前の版の【綴り丸】で設定されたもので、確かめることができません。"
    u8"\r\n消すには、【綴り丸】を終了してから、「kotav.ini」の9行目を空にしてください。";

TEST(OldFormPassword, BothMismatchesSayHowToRemoveItAndTheLineIsKept) {
    // The digits an earlier version wrote, with and without negative numbers, and a line
    // that is cut short.
    const QByteArray entries[] = {"1234567890", "-96-96-9612", "$argon2id$v=19$m=65536"};
    for (const QByteArray& entry : entries) {
        fake::StoreDir dir;
        fake::write_secret_and_plain_memos(dir, entry);
        fake::FakeApp app;
        ASSERT_TRUE(app.start(dir));
        ASSERT_TRUE(app.store.password_set()) << entry.toStdString();

        for (const QByteArray& typed : {QByteArray("abc"), entry}) {
            app.platform.whenOpened("F_passin",
                                    [&](fake::FakeWindow& w) { fake::type_and_confirm(w, typed); });
            app.platform.expectMessage(sj(u8"パスワードが間違っています。") + sj(OLD_FORM_NOTE),
                                       ui::MB_OK, {});
            ui::Context ctx = app.ctx();
            EXPECT_FALSE(password::password_gate(ctx, 1)) << entry.toStdString();
        }

        app.platform.whenOpened("F_nowpass",
                                [&](fake::FakeWindow& w) { fake::type_and_confirm(w, entry); });
        app.platform.expectMessage(sj(u8"現在のパスワードが違います") + sj(OLD_FORM_NOTE),
                                   ui::MB_OK, sj(u8"パスワードエラー"));
        app.main().click("MENU_PASS");

        app.main().click("Command6");
        ASSERT_TRUE(app.platform.ended());
        EXPECT_EQ(fake::file_line(dir, "kotav.ini", 9), entry);
    }
}

} // namespace
