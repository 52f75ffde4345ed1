/*
 * Checks that the viewer masks the secret memo as soon as a password is set, still does so in a
 * new instance, and shows the body again once the password is erased. The single test goes through
 * these stages in order on one folder, each resting on what the stage before left there.
 */
#include "browse/memo_viewer.h"
#include "support/fake_app.h"
#include "support/password_fixtures.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using text::sj;

QByteArray viewer_after_click(fake::FakeApp& app, int row) {
    app.main().clickRow("Grid1", row);
    return app.main().text("Text1");
}

TEST(PasswordViewer, MaskFollowsTheStoredPasswordAtOnceAndAfterAKill) {
    fake::StoreDir dir;
    fake::write_secret_and_plain_memos(dir, {});
    auto app = std::make_unique<fake::FakeApp>();
    ASSERT_TRUE(app->start(dir));
    EXPECT_EQ(viewer_after_click(*app, 1), fake::secret_body());

    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) {
        w.type("Text1", "abc");
        w.type("Text2", "abc");
        w.click("Command1");
    });
    app->main().click("MENU_PASS");
    EXPECT_EQ(viewer_after_click(*app, 1), browse::secret_notice());
    EXPECT_EQ(viewer_after_click(*app, 2), fake::plain_body());

    app.reset(); // killed: no exit save
    // The new instance knows only what is in dir, so a masked body here shows that the password
    // was written before the first one ended.
    app = std::make_unique<fake::FakeApp>();
    ASSERT_TRUE(app->start(dir));
    EXPECT_EQ(viewer_after_click(*app, 1), browse::secret_notice());

    app->platform.whenOpened("F_nowpass",
                             [](fake::FakeWindow& w) { fake::type_and_confirm(w, "abc"); });
    app->platform.whenOpened("F_pass", [](fake::FakeWindow& w) { w.click("Command3"); });
    app->platform.expectMessage(sj(u8"パスワードを消去しました。"), ui::MB_OK,
                                sj(u8"パスワード設定"));
    app->main().click("MENU_PASS");
    EXPECT_EQ(viewer_after_click(*app, 1), fake::secret_body());
}

} // namespace
