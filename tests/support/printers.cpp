/*
 * Prints byte strings and Qt strings for GoogleTest, which finds PrintTo by argument-dependent
 * lookup, hence the global namespace.
 */
#include "printers.h"

#include "text/sjis.h"

void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    // Unsigned, so that c >> 4 stays between 0 and 15 for high bytes.
    for (unsigned char c : bytes) {
        if (c == '\r')
            *os << "\\r";
        else if (c == '\n')
            *os << "\\n";
        else if (c < 0x20 || c >= 0x7f) {
            static const char* digits = "0123456789abcdef";
            *os << "\\x" << digits[c >> 4] << digits[c & 15];
        } else
            *os << c;
    }
    *os << "\" (" << text::decode(bytes).toStdString() << ")";
}

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
