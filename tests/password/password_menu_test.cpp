/*
 * Checks the password entry of the menu, from the click to the line in "kotav.ini". Without a
 * password the click opens the setting dialog at once; with one, the current password is asked for
 * first and the setting dialog follows only if it is right. Setting and erasing write to disk
 * straight away, while refusals and cancelling leave the file as it was. Tests queue the answers
 * to the dialogs in the order they will open, then click the menu, and compare both the settings
 * in memory and the file.
 */
#include "password/password_gate.h"
#include "password/password_hash.h"
#include "store/limits.h"
#include "support/centring.h"
#include "support/fake_app.h"
#include "support/password_fixtures.h"
#include "text/sjis.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using text::sj;

// Built at the first call and kept, so the reference stays valid for the whole run.
const QByteArray& setting_title() {
    static const QByteArray title = sj(u8"パスワード設定");
    return title;
}

void enter_twice(fake::FakeWindow& w, const QByteArray& first, const QByteArray& second) {
    w.type("Text1", first);
    w.type("Text2", second);
    w.click("Command1");
}

// The application is held by pointer so that a test can destroy it and start another on the same
// folder. The folder is declared first and therefore outlives it.
class PasswordMenu : public ::testing::Test {
protected:
    void start(const QByteArray& stored) {
        fake::write_secret_and_plain_memos(dir, stored);
        app = std::make_unique<fake::FakeApp>();
        ASSERT_TRUE(app->start(dir));
    }
    // Sets the password through the menu while none is set.
    void set_password(const QByteArray& typed) {
        // Answers only the setting dialog; with a password already set, "F_nowpass" would come
        // first and find no answer here.
        app->platform.whenOpened("F_pass",
                                 [&](fake::FakeWindow& w) { enter_twice(w, typed, typed); });
        app->main().click("MENU_PASS");
    }
    // Read from the file each time and not from the store, so it shows what has really been
    // written.
    QByteArray stored_line() const { return fake::file_line(dir, "kotav.ini", 9); }

    fake::StoreDir dir;
    std::unique_ptr<fake::FakeApp> app;
};

TEST_F(PasswordMenu, WithoutAPasswordOpensTheSettingDialogCentredAndEmpty) {
    start({});
    app->platform.whenOpened("F_pass", [&](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), setting_title());
        EXPECT_EQ(w.focused(), "Text1");
        fake::expect_centred_over(w, app->main());
        EXPECT_TRUE(w.text("Text1").isEmpty() && w.text("Text2").isEmpty());
        w.click("Command2");
    });
    app->main().click("MENU_PASS");
    EXPECT_FALSE(app->store.password_set());
}

TEST_F(PasswordMenu, SettingWritesOnlyASaltedHashThatTheFinalBoxTextMatches) {
    start({});
    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) {
        // The boxes edit as usual: the password is their final text.
        enter_twice(w, "hidden-x\bword", "hidden-word");
        EXPECT_FALSE(w.isOpen());
    });
    app->main().click("MENU_PASS");

    const QByteArray first = stored_line();
    // The entry is replaced within its line: the file must still have its 18 line breaks.
    EXPECT_EQ(dir.read("kotav.ini").count("\r\n"), 18);
    EXPECT_TRUE(first.startsWith("$argon2id$")) << first.toStdString();
    EXPECT_FALSE(dir.read("kotav.ini").contains("hidden"));
    EXPECT_EQ(app->store.settings[0], first);
    EXPECT_TRUE(password::password_matches(first, "hidden-word"));

    // The same password set again is stored anew, under a new salt.
    app->platform.whenOpened("F_nowpass",
                             [](fake::FakeWindow& w) { fake::type_and_confirm(w, "hidden-word"); });
    app->platform.whenOpened(
        "F_pass", [](fake::FakeWindow& w) { enter_twice(w, "hidden-word", "hidden-word"); });
    app->main().click("MENU_PASS");
    EXPECT_NE(stored_line(), first);
    EXPECT_TRUE(password::password_matches(stored_line(), "hidden-word"));
}

TEST_F(PasswordMenu, PasswordSurvivesAProgramThatNeverReachedItsExit) {
    start({});
    set_password("abc");
    app.reset(); // killed: no exit save

    app = std::make_unique<fake::FakeApp>();
    // The new program knows only what is in the folder, so the password must have been written
    // when it was set.
    ASSERT_TRUE(app->start(dir));
    EXPECT_TRUE(app->store.password_set());
    app->platform.whenOpened("F_passin",
                             [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    ui::Context ctx = app->ctx();
    EXPECT_TRUE(password::password_gate(ctx, 1));
}

struct RefusedEntry {
    const char* name;
    QByteArray first;
    QByteArray second;
    const char8_t* message;
};

TEST_F(PasswordMenu, SetRefusesAnEmptyOrUnequalEntryAndKeepsTheBoxes) {
    const char8_t* empty = u8"１回目のパスワードを入力してください";
    const char8_t* differ = u8"１回目と２回目のパスワードが違います";
    // The first box is checked before the two are compared, so an entry in the second alone gets
    // the message for an empty one. The comparison is exact: a trailing space or full-width
    // letters differ.
    const RefusedEntry cases[] = {
        {"both empty", "", "", empty},
        {"only the second", "", "abc", empty},
        {"only the first", "abc", "", differ},
        {"trailing space", "abc", "abc ", differ},
        {"width differs", "abc", sj(u8"ａｂｃ"), differ},
    };
    start({});
    const QByteArray ini = dir.read("kotav.ini");
    for (const RefusedEntry& c : cases) {
        app->platform.expectMessage(sj(c.message), ui::MB_OK, setting_title());
        app->platform.whenOpened("F_pass", [&](fake::FakeWindow& w) {
            enter_twice(w, c.first, c.second);
            // After the message the dialog stays open with both entries as typed, ready to be
            // corrected; the test then has to close it itself for the click on the menu to return.
            EXPECT_TRUE(w.isOpen()) << c.name;
            EXPECT_EQ(w.text("Text1"), c.first) << c.name;
            EXPECT_EQ(w.text("Text2"), c.second) << c.name;
            w.click("Command2");
        });
        app->main().click("MENU_PASS");
        EXPECT_FALSE(app->store.password_set()) << c.name;
    }
    // Compared as a whole, so not even a rewrite with other contents elsewhere in the file goes
    // unnoticed.
    EXPECT_EQ(dir.read("kotav.ini"), ini);
}

TEST_F(PasswordMenu, CancelAndClosingTheSettingDialogChangeNothing) {
    start(fake::stored_abc());
    const QByteArray ini = dir.read("kotav.ini");
    // Closing by the window frame has to do the same as the cancel button, even with two equal
    // entries that could have been set.
    for (bool byFrame : {false, true}) {
        app->platform.whenOpened("F_nowpass",
                                 [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
        app->platform.whenOpened("F_pass", [&](fake::FakeWindow& w) {
            w.type("Text1", "new");
            w.type("Text2", "new");
            if (byFrame)
                w.requestClose();
            else
                w.click("Command2");
            EXPECT_FALSE(w.isOpen());
        });
        app->main().click("MENU_PASS");
        EXPECT_EQ(app->store.settings[0], fake::stored_abc());
    }
    EXPECT_EQ(dir.read("kotav.ini"), ini);
}

TEST_F(PasswordMenu, CurrentPasswordGuardsTheSettingDialog) {
    start(fake::stored_abc());
    // Cansel, closing and a wrong password all leave the setting dialog unopened.
    app->platform.whenOpened("F_nowpass", [](fake::FakeWindow& w) {
        EXPECT_EQ(w.caption(), setting_title());
        EXPECT_EQ(w.focused(), "Text1");
        w.type("Text1", "abc");
        EXPECT_EQ(w.text("Text1"), "***");
        w.click("Command2");
    });
    app->main().click("MENU_PASS");
    app->platform.whenOpened("F_nowpass", [](fake::FakeWindow& w) {
        w.type("Text1", "abc");
        w.requestClose();
    });
    app->main().click("MENU_PASS");
    // The prompt compares the keys as pressed, so "abx\bc" is wrong although it would read "abc"
    // in an ordinary box. An empty entry gets the message here, while the prompt for a secret memo
    // refuses it silently.
    for (const QByteArray& wrong : {QByteArray("abx\bc"), QByteArray("")}) {
        app->platform.whenOpened("F_nowpass",
                                 [&](fake::FakeWindow& w) { fake::type_and_confirm(w, wrong); });
        app->platform.expectMessage(sj(u8"現在のパスワードが違います"), ui::MB_OK,
                                    sj(u8"パスワードエラー"));
        app->main().click("MENU_PASS");
    }
    EXPECT_EQ(app->store.settings[0], fake::stored_abc());

    // The right password opens the setting dialog within the same click, so both answers are
    // queued beforehand.
    app->platform.whenOpened("F_nowpass",
                             [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) { enter_twice(w, "xyz", "xyz"); });
    app->main().click("MENU_PASS");
    EXPECT_TRUE(password::password_matches(app->store.settings[0], "xyz"));
    EXPECT_TRUE(password::password_matches(stored_line(), "xyz"));
}

TEST_F(PasswordMenu, EraseEmptiesTheEntryOnDiskWhateverTheBoxesHold) {
    start(fake::stored_abc());
    app->platform.whenOpened("F_nowpass",
                             [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) {
        // Only one box is filled, which the set button would refuse; erasing does not look at the
        // boxes.
        w.type("Text1", "new");
        w.click("Command3");
        EXPECT_FALSE(w.isOpen());
    });
    app->platform.expectMessage(sj(u8"パスワードを消去しました。"), ui::MB_OK, setting_title());
    app->main().click("MENU_PASS");
    EXPECT_FALSE(app->store.password_set());
    EXPECT_EQ(stored_line(), "");
    // The line is emptied and not taken out, so the lines after it keep their numbers.
    EXPECT_EQ(dir.read("kotav.ini").count("\r\n"), 18);
}

TEST_F(PasswordMenu, EraseWithoutAPasswordStillWritesAndReports) {
    // This entry is not empty, yet it does not count as a password, so the setting dialog opens
    // without asking. Erasing still clears it from the file.
    start("spare0");
    ASSERT_FALSE(app->store.password_set());
    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) { w.click("Command3"); });
    app->platform.expectMessage(sj(u8"パスワードを消去しました。"), ui::MB_OK, setting_title());
    app->main().click("MENU_PASS");
    EXPECT_EQ(stored_line(), "");
}

TEST_F(PasswordMenu, FailedWriteIsReportedAndThePasswordHoldsForTheRun) {
    start({});
    // A folder of the same name takes the place of the file, so writing must fail. This is done
    // after the start, which needs the real file.
    ASSERT_TRUE(QFile::remove(dir.filePath("kotav.ini")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("kotav.ini"));
    app->platform.expectMessage({}, ui::MB_STOP, store::app_title());
    set_password("abc");
    // The setting in memory is kept in spite of the failed write, so the password is in force
    // until the program ends.
    EXPECT_TRUE(password::password_matches(app->store.settings[0], "abc"));
    // The expectation above gave no text; here the one message shown is checked to name the file.
    ASSERT_EQ(app->platform.shownMessages().size(), 1u);
    EXPECT_TRUE(text::decode(app->platform.shownMessages()[0].text).contains("kotav.ini"));
}

} // namespace
