/*
 * Checks that text isn't cut off, by comparing the size that font metrics or a size hint asks for
 * with the room the widget has. The label and check box tests build windows straight from their
 * layouts through QtPlatform. The last test starts the application on a store directory it has
 * written and measures the cells of the real grid.
 */
#include "ui_test_support.h"

#include "app/main_form_layout.h"
#include "password/password_setting_dialog.h"
#include "support/every_window.h"
#include "support/qt_app.h"
#include "support/qt_modal.h"
#include "support/store_dir.h"
#include "text/sjis.h"
#include "tidy/tidy_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <gtest/gtest.h>

// These run also under QT_SCALE_FACTOR 1.5 and 2, where sizes round at the scaled pixels.
namespace ui::qt::testing {
namespace {

// What the label's text needs where the label draws it, against the room it has.
struct Need {
    QSize needed;
    QSize room;
};

// Wrapped text is laid out at the label's own width with no limit on height: text 150 wide in a
// room 100 wide needs at least two line heights. A single word wider than the room still comes
// back too wide. Unwrapped text needs its full advance and one line height.
Need text_need(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    if (label.wordWrap())
        return {metrics.boundingRect(QRect(0, 0, room.width(), 0), Qt::TextWordWrap, label.text())
                    .size(),
                room.size()};
    return {QSize(metrics.horizontalAdvance(label.text()), metrics.height()), room.size()};
}

TEST(WholeTextTest, EveryLabelOfEveryWindowShowsItsWholeText) {
    const std::vector<WindowLayout> layouts = fake::every_window_layout();
    // Measured at any other font, the answers would say nothing of the program.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Sans CJK JP"));
    QtPlatform platform;
    int labels = 0;
    for (const WindowLayout& layout : layouts) {
        auto window = platform.createWindow(layout, nullptr);
        for (const ControlLayout& control : layout.controls) {
            if (control.kind != ControlKind::Label)
                continue;
            SCOPED_TRACE(std::string(layout.name) + " " + control.name);
            auto* label = child<QLabel>(*window, control.name);
            // An assertion rather than an expectation, as the label is dereferenced next.
            ASSERT_NE(label, nullptr);
            const Need need = text_need(*label);
            EXPECT_LE(need.needed.width(), need.room.width());
            EXPECT_LE(need.needed.height(), need.room.height());
            ++labels;
        }
    }
    // Catches labels being skipped unnoticed. Adding or removing a label in one of these layouts
    // means changing this number.
    EXPECT_EQ(labels, 19);
}

// The body search's count is set as it searches, and its check box carries a caption.
TEST(WholeTextTest, BodySearchCountAndCheckBoxShowTheirWholeText) {
    QtPlatform platform;
    auto window = platform.createWindow(app::main_form_layout(), nullptr);
    auto* count = child<QLabel>(*window, "Label3");
    ASSERT_NE(count, nullptr);
    // The text is replaced at run time, so the label is measured again after each setText.
    for (const char8_t* shown : {u8"見つかりません", u8"999件"}) {
        window->setText("Label3", text::sj(shown));
        const Need need = text_need(*count);
        EXPECT_LE(need.needed.width(), need.room.width());
        EXPECT_LE(need.needed.height(), need.room.height());
    }
    auto* check = child<QCheckBox>(*window, "Check1");
    ASSERT_NE(check, nullptr);
    EXPECT_LE(check->sizeHint().width(), check->width());
    EXPECT_LE(check->sizeHint().height(), check->height());
}

TEST(WholeTextTest, LabelsDescribedAsTwoLinesWrapWithinTheirBox) {
    const std::vector<std::pair<WindowLayout, std::vector<const char*>>> cases{
        {password::password_setting_layout(), {"Label1", "Label2"}},
        {tidy::tidy_dialog_layout(), {"Label1", "Label2"}},
    };
    QtPlatform platform;
    for (const auto& [layout, names] : cases) {
        auto window = platform.createWindow(layout, nullptr);
        for (const char* name : names) {
            SCOPED_TRACE(std::string(layout.name) + " " + name);
            auto* label = child<QLabel>(*window, name);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->wordWrap());
            const QFontMetrics metrics(label->font());
            // The text must be wider than one line, or the label could have wrapping on and still
            // never use a second line.
            EXPECT_GT(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
        }
    }
}

QByteArray memo(const QByteArray& date, int memo_no) {
    return fake::crlf(
        {date, sj(u8"仕事"), sj(u8"会議"), QByteArray::number(memo_no), "24/03/01 09:00:00", ""});
}

TEST(WholeTextTest, ADateOfTenCharactersFitsItsColumn) {
    // Equal in length but not in digits, whose widths can differ by font, so each date gets a row
    // of its own.
    const std::vector<QByteArray> dates{"2024/03/01", "2000/08/08", "1999/12/31", "2088/08/28"};
    fake::StoreDir dir;
    QByteArray index;
    for (const QByteArray& date : dates)
        index += memo(date, 0);
    dir.write(QStringLiteral("kotav.dat"), index);
    // Declared before the application, so it outlives it and covers both start and shutdown.
    const qt_testing::UnexpectedModalGuard guard;
    qt_testing::QtApp app;
    ASSERT_TRUE(app.start(dir));
    QTableView* grid = app.grid();
    ASSERT_NE(grid, nullptr);
    // With no rows, expect_cells_fit would pass without checking anything.
    ASSERT_EQ(grid->model()->rowCount(), static_cast<int>(dates.size()));
    // At 96 dots per inch a pixel is 15 twips, so 1000 / 15 = 66.7, rounded to 67. A changed
    // column width fails here first.
    ASSERT_EQ(grid->columnWidth(1), 67); // 1000 twips

    expect_cells_fit(*grid, 1);
}

} // namespace
} // namespace ui::qt::testing
