/*
 * Builds the program's windows under three palettes and checks that their captions stay readable
 * while boxes, lists and buttons keep the desktop's colours. Readability is measured twice, from
 * the colours in the caption's palette and from the pixels the style really draws. One test sets
 * the palette before the windows exist; the other keeps one set of windows through successive
 * palette changes, so the checks put back the text and enabled state they alter. DesktopPalette
 * holds the application's palette for a scope, and the expected colours are read while it is in
 * force.
 */
#include "ui_test_support.h"

#include "support/every_window.h"
#include "ui/qt/window_colours.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui::qt::testing {
namespace {

TEST(CaptionColours, ContrastIsWcagsRatio) {
    struct Case {
        QColor a;
        QColor b;
        double ratio;
    };
    const std::vector<Case> cases{
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {Qt::white, QColor(192, 255, 192), 1.15},
        {QColor(192, 255, 192), QColor(192, 255, 192), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

// Light text on dark windows and boxes, as the desktop's dark schemes give it.
QPalette dark_palette() {
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor text(240, 240, 240);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // setColor() without a group writes the active, inactive and disabled colours together. The
    // grey for disabled text therefore has to come after the calls above, or 240 would overwrite
    // it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return palette;
}

// White on black, as chosen for low vision.
QPalette high_contrast_palette() {
    // The two colours given are the button's and the window's; Qt works out the remaining roles
    // from them, and the calls below replace some of those.
    QPalette palette(Qt::white, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::cyan);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(200, 200, 200));
    return palette;
}

struct PaletteCase {
    const char* name;
    QPalette palette;
};

// Takes the first palette from the style and not from the application, whose palette may be one
// that a case has set. A QApplication must exist by then.
std::vector<PaletteCase> palettes() {
    return {{"Qt's own", QApplication::style()->standardPalette()},
            {"dark", dark_palette()},
            {"high contrast", high_contrast_palette()}};
}

// The desktop's palette for the time of one case.
class DesktopPalette final {
public:
    // The old palette is saved in the initialiser, before the new one replaces it.
    explicit DesktopPalette(const QPalette& palette) : m_before(QApplication::palette()) {
        QApplication::setPalette(palette);
        // As the event loop would run once a theme has set it.
        QCoreApplication::processEvents();
    }
    ~DesktopPalette() { QApplication::setPalette(m_before); }
    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;

private:
    QPalette m_before;
};

// The colour painted behind a widget: the nearest one that fills its own background.
QColor background_of(const QWidget& widget) {
    // A caption that fills its own background is judged against its own colour; otherwise the
    // search climbs through the parents and stops at the window at the latest.
    for (const QWidget* at = &widget; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(QPalette::Window);
    return QApplication::palette().color(QPalette::Window);
}

// The strongest contrast a pixel of the caption, as the style draws it, has against its
// background: the text's own colour, where the text is drawn at all.
double drawn_contrast(QWidget& caption, const QColor& background) {
    const QImage image = caption.grab().toImage();
    // 1 is the lowest ratio there is, and the result when no pixel differs from the background.
    // Smoothed edges of letters blend into the background and score lower, so the maximum comes
    // from the solid strokes.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast_ratio(image.pixelColor(x, y), background));
    return best;
}

bool is_caption(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::CheckBox;
}

void expect_readable_captions(Window& window, const WindowLayout& layout) {
    for (const ControlLayout& control : layout.controls) {
        if (!is_caption(control.kind))
            continue;
        SCOPED_TRACE(std::string(layout.name) + " " + control.name);
        auto* caption = child<QWidget>(window, control.name);
        // A failed ASSERT leaves this function but not the calling test, which goes on with the
        // next check or window.
        ASSERT_NE(caption, nullptr);
        const QColor background = background_of(*caption);
        const QPalette& palette = caption->palette();
        // Active and inactive text must reach 4.5, disabled text 3.0, since it is meant to look
        // fainter. The inactive group matters because a window without the focus draws with it.
        EXPECT_GE(contrast_ratio(palette.color(QPalette::Active, QPalette::WindowText), background),
                  4.5);
        EXPECT_GE(
            contrast_ratio(palette.color(QPalette::Inactive, QPalette::WindowText), background),
            4.5);
        EXPECT_GE(
            contrast_ratio(palette.color(QPalette::Disabled, QPalette::WindowText), background),
            3.0);
        // A label that is empty until the program fills it, as the count of a search.
        auto* label = qobject_cast<QLabel*>(caption);
        // Without text there would be nothing to draw and the measured contrast would stay at 1,
        // so a sample is put in for the measurement and taken out again below.
        const bool empty = label && label->text().isEmpty();
        if (empty)
            label->setText(QStringLiteral("見つかりません"));
        EXPECT_GE(drawn_contrast(*caption, background), 4.5);
        caption->setEnabled(false);
        EXPECT_GE(drawn_contrast(*caption, background), 3.0) << "disabled";
        // The same window may be checked again under the next palette, so the caption must not
        // stay disabled.
        caption->setEnabled(true);
        if (empty)
            label->clear();
    }
}

// The window keeps its own colour; boxes, lists and buttons keep the desktop's.
void expect_own_colour_and_palette_elsewhere(Window& window, const WindowLayout& layout) {
    // Read at the time of the call, so the comparison is with the palette of the running case,
    // including one set after the window was made.
    const QPalette desktop = QApplication::palette();
    for (const ControlLayout& control : layout.controls) {
        SCOPED_TRACE(std::string(layout.name) + " " + control.name);
        auto* widget = child<QWidget>(window, control.name);
        ASSERT_NE(widget, nullptr);
        if (is_caption(control.kind)) {
            const QColor own(layout.background.red, layout.background.green,
                             layout.background.blue);
            // A caption marked ownBackground shows the desktop's window colour; the others let the
            // colour from the layout show through.
            EXPECT_EQ(background_of(*widget),
                      control.ownBackground ? desktop.color(QPalette::Window) : own);
            continue;
        }
        const QPalette& palette = widget->palette();
        for (const QPalette::ColorRole role :
             {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText})
            EXPECT_EQ(palette.color(role), desktop.color(role)) << role;
    }
}

TEST(CaptionColours, EveryCaptionOfEveryWindowReadsOnItsBackgroundUnderEachPalette) {
    for (const PaletteCase& c : palettes()) {
        SCOPED_TRACE(c.name);
        // Declared before the platform and the windows, so it is destroyed after them and they
        // live entirely under the palette of their case.
        const DesktopPalette desktop(c.palette);
        QtPlatform platform;
        for (const WindowLayout& layout : fake::every_window_layout()) {
            auto window = platform.createWindow(layout, nullptr);
            expect_readable_captions(*window, layout);
            expect_own_colour_and_palette_elsewhere(*window, layout);
        }
    }
}

// A platform theme may set its palette once the windows are up.
TEST(CaptionColours, APaletteThatComesLaterIsFollowedToo) {
    QtPlatform platform;
    const std::vector<WindowLayout> layouts = fake::every_window_layout();
    // Made once, before the first palette, and kept for all cases. Each case must then replace the
    // colours left by the one before, which a window that reads its palette just at creation would
    // fail.
    std::vector<std::unique_ptr<Window>> windows;
    for (const WindowLayout& layout : layouts)
        windows.push_back(platform.createWindow(layout, nullptr));
    for (const PaletteCase& c : palettes()) {
        SCOPED_TRACE(c.name);
        const DesktopPalette desktop(c.palette);
        for (size_t i = 0; i < layouts.size(); ++i) {
            expect_readable_captions(*windows[i], layouts[i]);
            expect_own_colour_and_palette_elsewhere(*windows[i], layouts[i]);
        }
    }
}

} // namespace
} // namespace ui::qt::testing
