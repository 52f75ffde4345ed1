/*
 * Checks that texts still fit their controls, and dates their column, when the application's font
 * is larger than the program's own. A larger font is meant to scale the windows: their size in
 * twips stays as described while a twip covers more of a pixel. Windows are tried both with the
 * font in place when they are made and with it arriving while they exist. DesktopFont puts the
 * former application font back at the end of a scope, so one case does not change the scale of the
 * next.
 */
#include "ui_test_support.h"

#include "support/every_window.h"
#include "support/qt_app.h"
#include "support/qt_modal.h"
#include "support/store_dir.h"
#include "ui/qt/font_scale.h"
#include "ui/qt/program_font.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The desktop may give Qt programs a font of its own (a platform theme's, a larger size for
// reading), also once the windows are up: nothing is cut then either.
namespace ui::qt::testing {
namespace {

// Works on its own copy, so the font passed in keeps its size.
QFont sized(QFont font, int points) {
    font.setPointSize(points);
    return font;
}

// The application's font for the time of one case.
class DesktopFont final {
public:
    // This form changes nothing by itself; it serves a test that sets the font later and needs the
    // old one back.
    DesktopFont() : m_before(QApplication::font()) {}
    explicit DesktopFont(const QFont& font) : DesktopFont() {
        QApplication::setFont(font);
        // Lets windows that are already up handle the change before the test measures them.
        QCoreApplication::processEvents();
    }
    ~DesktopFont() { QApplication::setFont(m_before); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont m_before;
};

// The scale is relative to 9 points and does not go below 1, so 7 points leaves the windows as
// they are. At a scale of exactly 12/9 a pixel stands for 15 / (12/9) = 11.25 twips, and a width
// of 4500 twips grows from 300 to 400 pixels. The measured scale may be higher than the ratio of
// point sizes, hence the lower bounds.
TEST(DesktopFont, OnlyALargerFontScalesTheWindows) {
    EXPECT_EQ(font_scale(program_font()), 1.0);
    EXPECT_EQ(font_scale(sized(program_font(), 7)), 1.0);
    EXPECT_GE(font_scale(sized(program_font(), 12)), 12.0 / 9);
    EXPECT_GE(font_scale(QFont(QStringLiteral("DejaVu Sans"), 11)), 11.0 / 9);
    {
        const DesktopFont desktop(sized(program_font(), 12));
        EXPECT_DOUBLE_EQ(twips_per_pixel(), 15 / font_scale(QApplication::font()));
    }
    // The font from the block above is gone here, so the scale must have gone back with it.
    EXPECT_EQ(twips_per_pixel(), 15);
}

struct FontCase {
    const char* name;
    QFont font;
};

// The family changes as well as the size, because a font of other proportions can need more room
// than its points suggest.
std::vector<FontCase> larger_fonts() {
    return {{"the program's font at 12 points", sized(program_font(), 12)},
            {"a theme's own family at 11 points", QFont(QStringLiteral("DejaVu Sans"), 11)},
            {"the program's font at 16 points", sized(program_font(), 16)}};
}

// Where the style draws a button's or a check box's text, against what the text needs.
void expect_text_fits(const QWidget& widget, const QString& text, QStyle::SubElement room) {
    // The style subtracts its frame, or the check box's indicator, from the widget's rectangle;
    // the text has just the rest. Comparing with the widget's full width would miss text cut at
    // the edges.
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.text = text;
    const QRect contents = widget.style()->subElementRect(room, &option, &widget);
    const QFontMetrics metrics(widget.font());
    EXPECT_LE(metrics.horizontalAdvance(text), contents.width());
    EXPECT_LE(metrics.height(), contents.height());
}

void expect_whole(Window& window, const WindowLayout& layout) {
    for (const ControlLayout& control : layout.controls) {
        SCOPED_TRACE(std::string(layout.name) + " " + control.name);
        auto* widget = child<QWidget>(window, control.name);
        ASSERT_NE(widget, nullptr);
        // The box keeps the twips it was described with.
        EXPECT_EQ(window.controlGeometry(control.name),
                  (Rect{double(control.left), double(control.top), double(control.width),
                        double(control.height)}));
        const QFontMetrics metrics(widget->font());
        // Shows that the control really took the application's font. With its old, smaller font
        // the measurements below would pass without proving anything.
        EXPECT_EQ(widget->font().key(), QApplication::font().key());
        switch (control.kind) {
        case ControlKind::Label: {
            const auto* label = static_cast<QLabel*>(widget);
            const QRect room = label->contentsRect();
            // Wrapped text is laid out in the label's width and judged by the height it then
            // takes; a single word wider than the label still shows as too wide. Text that does
            // not wrap is measured as one line.
            const QSize needed =
                label->wordWrap()
                    ? metrics
                          .boundingRect(QRect(0, 0, room.width(), 0), Qt::TextWordWrap,
                                        label->text())
                          .size()
                    : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height());
            break;
        }
        case ControlKind::Button:
            expect_text_fits(*widget, static_cast<QAbstractButton*>(widget)->text(),
                             QStyle::SE_PushButtonContents);
            break;
        case ControlKind::CheckBox:
            expect_text_fits(*widget, static_cast<QAbstractButton*>(widget)->text(),
                             QStyle::SE_CheckBoxContents);
            break;
        case ControlKind::ComboBox:
        case ControlKind::TextBox:
        case ControlKind::PasswordBox:
        case ControlKind::KeyCapture:
            // A box lower than it asks for cuts its text at the top and bottom.
            EXPECT_GE(widget->height(), widget->sizeHint().height());
            break;
        // Other kinds, such as lists, have no single text to measure; for them the geometry and
        // font checks above are all.
        default:
            break;
        }
    }
}

TEST(DesktopFont, EveryTextOfEveryWindowFitsALargerFontGivenBeforeOrAfterTheWindowsAreUp) {
    const std::vector<WindowLayout> layouts = fake::every_window_layout();
    for (const FontCase& c : larger_fonts()) {
        SCOPED_TRACE(c.name);
        QtPlatform platform;
        {
            SCOPED_TRACE("before");
            // Lives to the end of this block, so the windows made for the second half start under
            // the former font.
            const DesktopFont desktop(c.font);
            for (const WindowLayout& layout : layouts) {
                auto window = platform.createWindow(layout, nullptr);
                expect_whole(*window, layout);
            }
        }
        SCOPED_TRACE("after");
        std::vector<std::unique_ptr<Window>> windows;
        for (const WindowLayout& layout : layouts)
            windows.push_back(platform.createWindow(layout, nullptr));
        // Set after the windows were made, so they have to follow the change themselves. It is
        // also destroyed before them.
        const DesktopFont desktop(c.font);
        for (size_t i = 0; i < layouts.size(); ++i) {
            SCOPED_TRACE(layouts[i].name);
            expect_whole(*windows[i], layouts[i]);
            // The window grows with the font and keeps the described width in twips.
            EXPECT_EQ(qt(*windows[i]).widget()->width(),
                      std::lround(layouts[i].clientWidth / twips_per_pixel()));
        }
    }
}

// One record of kotav.dat in which the date alone varies; the test joins two of them into a list
// of two rows.
QByteArray memo(const QByteArray& date) {
    return fake::crlf({date, sj(u8"仕事"), sj(u8"会議"), "0", "24/03/01 09:00:00", ""});
}

// The dates of the list at start-up, the font coming from the desktop once the window shows.
TEST(DesktopFont, TheDatesAndTheirHeaderFitTheirColumnUnderALargerFont) {
    for (const FontCase& c : larger_fonts()) {
        SCOPED_TRACE(c.name);
        fake::StoreDir dir;
        // The file has to be there before start(), as the list is to hold its dates from the
        // beginning.
        dir.write(QStringLiteral("kotav.dat"), memo("2024/03/01") + memo("2088/08/28"));
        // Declared ahead of the app, so the font goes back after the app has been destroyed, also
        // when an ASSERT ends the test early.
        const DesktopFont restore;
        const qt_testing::UnexpectedModalGuard guard;
        qt_testing::QtApp app;
        ASSERT_TRUE(app.start(dir));
        QApplication::setFont(c.font);
        QTableView* grid = app.grid();
        ASSERT_NE(grid, nullptr);
        // The font was set without running the event loop, so the grid may take it some time
        // later. Measuring at once could compare the new font with columns still sized for the old
        // one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->font().key() == c.font.key(); }));
        expect_cells_fit(*grid, 1);
        const QHeaderView* header = grid->horizontalHeader();
        // The style keeps this margin on both sides of a heading, so the column must hold the text
        // and twice the margin.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_LE(QFontMetrics(header->font()).horizontalAdvance(utf8(u8"年/月/日")) + 2 * margin,
                  header->sectionSize(1));
    }
}

} // namespace
} // namespace ui::qt::testing
