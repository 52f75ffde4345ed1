#include "ui/qt/line_printer.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QTextLayout>

namespace ui::qt {

namespace {

constexpr qreal FONT_POINTS = 10.5;
constexpr int TAB_CELLS = 8;

QFont print_font() {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(FONT_POINTS);
    // Every character on its own full width, as a printer driver sets them. A pair kerned across a
    // line break would also let the last character of a line reach into the margin.
    font.setKerning(false);
    return font;
}

// QTextLayout scales a tab stop distance by the font's resolution over the screen's, so a
// distance in printer pixels is divided by that scale, measured on one tab.
qreal tab_distance_scale(const QFont& font, QPaintDevice* device) {
    constexpr qreal PROBE = 100;
    QTextOption option;
    option.setTabStopDistance(PROBE);
    QTextLayout layout(QStringLiteral("\tx"), font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.cursorToX(1) / PROBE;
}

} // namespace

std::unique_ptr<QtLinePrinter> QtLinePrinter::start(std::unique_ptr<QPrinter> printer,
                                                    QString& error) {
    std::unique_ptr<QtLinePrinter> lines(new QtLinePrinter(std::move(printer)));
    if (!lines->m_painter.isActive()) {
        error = QStringLiteral("印刷を始められませんでした。プリンターの設定を確かめてください。");
        return nullptr;
    }
    return lines;
}

QtLinePrinter::QtLinePrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {
    if (!m_painter.begin(m_printer.get()))
        return;
    m_painter.setFont(print_font());
    m_painter.setPen(Qt::black);
    m_painter.setBackground(Qt::white);
    // The painter's origin is the corner of the printable area, inside the default margins.
    m_page = QRectF(QPointF(0, 0), m_printer->pageRect(QPrinter::DevicePixel).size());
    m_painter.setClipRect(m_page);
    const QFontMetricsF metrics(m_painter.font(), m_printer.get());
    m_lineHeight = metrics.lineSpacing();
    // A tab goes to the next column of eight half-width cells, as a text editor with a
    // Japanese fixed-pitch font shows it: a half-width cell is half a full-width character.
    const qreal half_width = metrics.horizontalAdvance(QChar(0x3000)) / 2;
    m_wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_wrapping.setTabStopDistance(TAB_CELLS * half_width /
                                  tab_distance_scale(m_painter.font(), m_printer.get()));
}

QtLinePrinter::~QtLinePrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

void QtLinePrinter::printLine(const QString& line) {
    if (m_failed || !m_painter.isActive())
        return;
    QTextLayout layout(line, m_painter.font(), m_printer.get());
    layout.setTextOption(m_wrapping);
    layout.beginLayout();
    for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
        part.setLineWidth(m_page.width());
        part.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine part = layout.lineAt(i);
        // A glyph from a fallback font may make a printed line taller than the print font's.
        const qreal height = qMax(m_lineHeight, part.height());
        if (m_top > 0 && m_top + height > m_page.height()) {
            if (!m_printer->newPage()) {
                m_failed = true;
                return;
            }
            m_top = 0;
        }
        part.draw(&m_painter, QPointF(0, m_top));
        m_top += height;
    }
}

bool QtLinePrinter::endDocument(QString& error) {
    const bool ended = m_painter.isActive() && m_painter.end();
    if (m_failed || !ended || m_printer->printerState() == QPrinter::Error) {
        error = QStringLiteral("印刷できませんでした。プリンターの状態を確かめてください。");
        return false;
    }
    return true;
}

} // namespace ui::qt
