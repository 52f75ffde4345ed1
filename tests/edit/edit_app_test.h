#pragma once

#include "store/limits.h"
#include "support/edit_fixtures.h"
#include "support/fake_app.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// The program on the in-memory window layer, started on a folder of memos of its own.
class EditAppTest : public ::testing::Test {
protected:
    using Script = fake::FakePlatform::Script;

    void start(const QByteArray& index,
               std::initializer_list<QByteArray> categories = {text::sj(u8"全部"),
                                                               text::sj(u8"仕事")},
               std::initializer_list<std::pair<int, QByteArray>> bodies = {}) {
        fake::write_memo_folder(dir, index, categories, bodies);
        ASSERT_TRUE(app.start(dir));
    }
    fake::FakeWindow& main() { return app.main(); }
    void select(int row) { main().setCurrentRow("Grid1", row); }
    // Presses a main window button whose modal dialog then runs steps; they must close it.
    void press(const char* button, const std::string& dialog, Script steps) {
        app.platform.whenOpened(dialog, std::move(steps));
        main().click(button);
    }
    void expect(const char8_t* message, const QByteArray& title = store::app_title()) {
        app.platform.expectMessage(text::sj(message), ui::MB_OK, title);
    }

    fake::StoreDir dir;
    fake::FakeApp app;
};
