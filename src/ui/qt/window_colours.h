#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

namespace ui::qt {

// WCAG's contrast ratio of two colours: 1 for equal ones, 21 for black on white.
double contrast_ratio(const QColor& a, const QColor& b);

// What a caption drawn on a window's own colour is written in: the palette's window text
// where it reads on that colour (4.5 : 1, disabled 3 : 1), black or white where it does not.
struct CaptionColours {
    QColor text;
    QColor disabled;
};
CaptionColours caption_colours(const QColor& background, const QPalette& palette);

// Gives a window's client area its own colour, and every caption on it (labels, check
// boxes, option buttons, group captions) a text colour readable on it; a caption that fills
// its own background takes the palette's colours. Both again whenever the desktop's palette
// changes. What draws on the palette's base or button colours keeps the palette's text.
class WindowColours final : public QObject {
public:
    WindowColours(QWidget& area, const QColor& background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void paint_captions(QWidget& parent, const QPalette& desktop);

    QWidget& m_area;
    QColor m_background;
};

} // namespace ui::qt
