#include "ui/qt/line_printer.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace ui::qt {

namespace {

constexpr qreal FONT_POINTS = 10.5;

QFont print_font() {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(FONT_POINTS);
    return font;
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
    m_page = QRectF(QPointF(0, 0), m_printer->pageRect(QPrinter::DevicePixel).size());
    m_painter.setClipRect(m_page);
    m_lineHeight = QFontMetricsF(m_painter.font(), m_printer.get()).lineSpacing();
}

QtLinePrinter::~QtLinePrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

void QtLinePrinter::printLine(const QString& line) {
    if (m_failed || !m_painter.isActive())
        return;
    if (m_top > 0 && m_top + m_lineHeight > m_page.height()) {
        if (!m_printer->newPage()) {
            m_failed = true;
            return;
        }
        m_top = 0;
    }
    const QRectF band(0, m_top, m_page.width(), m_lineHeight);
    m_painter.drawText(band, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs,
                       line);
    m_top += m_lineHeight;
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
