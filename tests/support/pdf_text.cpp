#include "support/pdf_text.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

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

} // namespace fake
