#include "ui/qt/font_scale.h"

#include "ui/qt/program_font.h"
#include "ui/window_layout.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>

namespace ui::qt {

namespace {

// The program's font as the layouts were measured at: 9 points at 96 dpi.
constexpr int DESIGN_PIXELS = 12;
constexpr double STEPS = 8;
// A measure this little above a step counts as that step.
constexpr double UNNOTICED = 0.05;

QFont design_font() {
    QFont font = program_font();
    font.setPixelSize(DESIGN_PIXELS);
    return font;
}

} // namespace

double font_scale(const QFont& font) {
    // The program's own family no larger than the layouts' needs no measuring: a second
    // size of the font would cost the start a font engine of its own.
    const QFontInfo shown(font);
    if (shown.family() == program_font().family() && shown.pixelSize() <= DESIGN_PIXELS &&
        !shown.bold() && !shown.italic())
        return 1;
    const QFontMetricsF design(design_font());
    const QFontMetricsF now(font);
    // Every kind of character the captions and cells hold: kanji and kana, half-width kana,
    // digits and the date's slash, Latin letters.
    static const QString samples[] = {
        QStringLiteral("分類検索削除登録年月日"), QStringLiteral("タイトルパスワード"),
        QStringLiteral("ｷｰﾜｰﾄﾞﾒﾓ編集"),           QStringLiteral("2027/12/31 0123456789"),
        QStringLiteral("SECRET OK Cansel"),
    };
    double scale = now.height() / design.height();
    for (const QString& sample : samples)
        scale = std::max(scale, now.horizontalAdvance(sample) / design.horizontalAdvance(sample));
    return std::max(1.0, std::ceil(scale * STEPS - UNNOTICED) / STEPS);
}

double twips_per_pixel() {
    static QString measured;
    static double ratio = 0;
    const QFont font = QGuiApplication::font();
    if (ratio == 0 || font.key() != measured) {
        measured = font.key();
        ratio = TWIPS_PER_PIXEL / font_scale(font);
    }
    return ratio;
}

} // namespace ui::qt
