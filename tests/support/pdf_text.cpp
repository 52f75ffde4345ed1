/*
 * Runs the poppler command line tools on a PDF and turns their output into a page count, plain
 * text lines or words with positions. words_of collects the words of one page at a time and has
 * lines_of_page group them into printed lines. A missing or failing tool is reported as a test
 * failure, but the functions still return, with whatever output there was.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace fake {

namespace {

// Output of a poppler tool run on a PDF file.
QString poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " is missing: install poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().data();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Words whose tops lie closer than this stand on one line.
constexpr qreal SAME_LINE = 1;

qreal attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QString::fromLatin1(name)).toDouble();
}

// pdftotext gives the words of a page in the order of its own text flow, which may put a
// far-off word of a line elsewhere; the lines are rebuilt from the positions.
std::vector<PdfLine> lines_of_page(int page, std::vector<PdfWord> words) {
    // Sorting by top brings the words of a line together; being stable, it leaves words of equal
    // top in the order pdftotext gave them.
    std::stable_sort(words.begin(), words.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
    std::vector<PdfLine> lines;
    for (PdfWord& word : words) {
        // Measured from the first word of the line, not from the one before, so small steps do not
        // add up: tops 10.0, 10.6 and 11.2 give one line with the first two words and another with
        // the third.
        if (lines.empty() || word.box.top() - lines.back().top() >= SAME_LINE)
            lines.push_back(PdfLine{page, {}});
        lines.back().words.push_back(std::move(word));
    }
    // This has to wait until the grouping is done, which relies on the topmost word standing in
    // front. From here on top() gives the top of the leftmost word.
    for (PdfLine& line : lines)
        std::stable_sort(
            line.words.begin(), line.words.end(),
            [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return lines;
}

} // namespace

int page_count(const QString& pdf) {
    for (const QString& line : poppler("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    ADD_FAILURE() << "no page count for " << pdf.toStdString();
    return 0;
}

QStringList text_lines(const QString& pdf) {
    return poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .split('\n');
}

QString PdfLine::text() const {
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.text;
    return texts.join(' ');
}

PdfWords words_of(const QString& pdf) {
    PdfWords read;
    std::vector<PdfWord> page_words;
    QXmlStreamReader xml(poppler("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Must run before the next page is added to read.pages, because the page number is the index
    // of the last entry: the words of the second page get page 1. Before the first page there is
    // nothing to close.
    const auto end_page = [&] {
        if (read.pages.empty())
            return;
        for (PdfLine& line : lines_of_page(int(read.pages.size()) - 1, std::move(page_words)))
            read.lines.push_back(std::move(line));
        // The vector was moved from, so clear() puts it back into a known state for the next page.
        page_words.clear();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("page")) {
            end_page();
            read.pages.emplace_back(attribute(xml, "width"), attribute(xml, "height"));
        } else if (xml.name() == QStringLiteral("word")) {
            // Read before readElementText, which moves the reader on to the end tag, where the
            // attributes are gone.
            const QRectF box(QPointF(attribute(xml, "xMin"), attribute(xml, "yMin")),
                             QPointF(attribute(xml, "xMax"), attribute(xml, "yMax")));
            page_words.push_back(
                {xml.readElementText().normalized(QString::NormalizationForm_KC), box});
        }
    }
    // No further page element follows the last page to close it.
    end_page();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return read;
}

} // namespace fake
