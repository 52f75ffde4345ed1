/*
 * Flattens text to a single line by turning each line break or tab into one space.
 */
#include "ui/qt/one_line.h"

namespace ui::qt {

QString one_line(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Skips the LF while ch stays CR, so "a\r\nb" gives "a b", but "a\n\nb" gets two spaces.
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        const bool breaks =
            ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QLatin1Char('\t');
        line += breaks ? QChar(QLatin1Char(' ')) : ch;
    }
    return line;
}

} // namespace ui::qt
