/*
 * Turns a store file's bytes into lines and back, so that what the two append functions write can
 * be read again by split and parseNumber.
 */
#include "store/lines.h"

namespace store::lines {

std::vector<QByteArray> split(const QByteArray& bytes) {
    std::vector<QByteArray> result;
    // Counting LF gives at least the number of CR LF ends; the one more is for an unended last
    // line.
    result.reserve(static_cast<size_t>(bytes.count('\n')) + 1);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf("\r\n", start);
        // "a\r\nb" gives "a" and "b"; "a\r\n" gives "a" alone, and empty bytes give no line.
        if (end < 0) {
            result.push_back(bytes.mid(start));
            break;
        }
        result.push_back(bytes.mid(start, end - start));
        start = end + 2;
    }
    return result;
}

void appendText(QByteArray& out, const QByteArray& value) {
    out += value;
    out += "\r\n";
}

void appendNumber(QByteArray& out, int value) {
    out += value < 0 ? '-' : ' ';
    // Widened before the sign is turned, as the lowest int has no positive counterpart in int.
    out += QByteArray::number(value < 0 ? -static_cast<qint64>(value) : value);
    out += " \r\n";
}

int parseNumber(const QByteArray& line) {
    bool ok = false;
    int value = line.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace store::lines
