/*
 * Colours a client area and picks caption text that can be read on it, measured by contrast ratio.
 * The constructor and each change of the application's palette lead to apply(), which starts from
 * the desktop's palette, sets the area's and then walks its captions, going down into group boxes.
 * The captions must exist by then: one added later keeps its inherited colours until the next
 * palette change.
 */
#include "ui/qt/window_colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace ui::qt {

namespace {

constexpr double READABLE = 4.5;
constexpr double READABLE_DISABLED = 3.0;

// Undoes the sRGB curve of a 0 to 255 channel, giving linear light from 0 to 1; the small values
// lie on the curve's straight part.
double channel(double value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

// A share of 0 gives from, 1 gives to; each channel is rounded on its own.
QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor black_or_white(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

// Captions are what a style draws in the window text colour straight on the window.
bool is_caption(const QWidget& widget) {
    if (qobject_cast<const QLabel*>(&widget) || qobject_cast<const QGroupBox*>(&widget))
        return true;
    return qobject_cast<const QAbstractButton*>(&widget) &&
           !qobject_cast<const QPushButton*>(&widget);
}

void set_text(QPalette& palette, const CaptionColours& colours) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colours.text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colours.disabled);
}

} // namespace

// The order of the arguments does not matter, as the lighter one is always divided by the darker.
// The 0.05 also keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

CaptionColours caption_colours(const QColor& background, const QPalette& palette) {
    CaptionColours colours{palette.color(QPalette::Active, QPalette::WindowText),
                           palette.color(QPalette::Disabled, QPalette::WindowText)};
    if (contrast_ratio(colours.text, background) < READABLE)
        colours.text = black_or_white(background);
    // A disabled colour equal to the text would read well but not look disabled, so it is replaced
    // too. This comes after the text is settled, since the text may just have turned black or
    // white.
    if (contrast_ratio(colours.disabled, background) >= READABLE_DISABLED &&
        colours.disabled != colours.text)
        return colours;
    // Greyed towards the background as far as it stays readable.
    for (int twentieths = 12; twentieths > 0; --twentieths) {
        // Black text on white: 12/20 gives grey 153 at about 2.8 : 1, too faint; 11/20 gives grey
        // 140 at about 3.4 : 1, which is taken.
        const QColor grey = mixed(colours.text, background, twentieths / 20.0);
        if (contrast_ratio(grey, background) >= READABLE_DISABLED) {
            colours.disabled = grey;
            return colours;
        }
    }
    // Not even a twentieth towards the background stays readable, so disabled captions look like
    // enabled ones.
    colours.disabled = colours.text;
    return colours;
}

// The area is the parent, so this object goes with it and m_area stays valid. The area must
// already stand in its window, because the filter is installed on the window found here.
WindowColours::WindowColours(QWidget& area, const QColor& background)
    : QObject(&area), m_area(area), m_background(background) {
    area.setAutoFillBackground(true);
    // The window hears of every change of the desktop's palette; what it holds may not.
    area.window()->installEventFilter(this);
    apply();
}

bool WindowColours::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area.window() && event->type() == QEvent::ApplicationPaletteChange)
        apply();
    // The event is only observed; the window still handles it itself.
    return QObject::eventFilter(watched, event);
}

void WindowColours::apply() {
    // The whole palette is set at once: what the window holds would otherwise resolve the
    // new palette against what its parents held before they heard of it.
    const QPalette desktop = QApplication::palette();
    QPalette own = desktop;
    own.setColor(QPalette::Window, m_background);
    m_area.setPalette(own);
    paint_captions(m_area, desktop);
}

void WindowColours::paint_captions(QWidget& parent, const QPalette& desktop) {
    const CaptionColours own = caption_colours(m_background, desktop);
    for (QWidget* widget : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!is_caption(*widget))
            continue;
        // Starts with no role set: what is not set below still comes from the parent or the
        // application.
        QPalette palette;
        if (widget->autoFillBackground()) {
            const QColor window = desktop.color(QPalette::Window);
            palette.setColor(QPalette::Window, window);
            set_text(palette, caption_colours(window, desktop));
        } else {
            set_text(palette, own);
        }
        widget->setPalette(palette);
        // What a group holds stands on the window's colour too.
        if (qobject_cast<QGroupBox*>(widget))
            paint_captions(*widget, desktop);
    }
}

} // namespace ui::qt
