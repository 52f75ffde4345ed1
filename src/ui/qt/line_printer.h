#pragma once

#include "ui/platform.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

#include <memory>

class QPrinter;

namespace ui::qt {

// Prints line after line in one Japanese font, as a printer driver does: a line wider than
// the page goes on on the next printed lines, broken where Japanese line breaking allows, and
// a new page starts whenever the next printed line would not fit, also inside a line.
class QtLinePrinter final : public LinePrinter {
public:
    // Nothing, with a reason, when the printer cannot be started.
    static std::unique_ptr<QtLinePrinter> start(std::unique_ptr<QPrinter> printer, QString& error);
    ~QtLinePrinter() override;

    void printLine(const QString& line) override;
    bool endDocument(QString& error) override;

private:
    explicit QtLinePrinter(std::unique_ptr<QPrinter> printer);

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QRectF m_page;
    QTextOption m_wrapping;
    qreal m_lineHeight = 0;
    qreal m_top = 0;
    bool m_failed = false;
};

} // namespace ui::qt
