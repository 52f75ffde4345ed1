#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every text inside the program is held as Shift-JIS (code page 932) bytes, as the
// store files hold it; these helpers are the one place that knows the encoding.
namespace text {

// Program texts are written as UTF-8 literals and turned into Shift-JIS once.
QByteArray sj(const char8_t* utf8);

QString decode(const QByteArray& sjis);
// The text, when every byte belongs to a character of the code page.
std::optional<QString> decodeValid(const QByteArray& sjis);

struct Encoded {
    QByteArray bytes;
    // The first character that code page 932 cannot hold; bytes is empty then.
    std::optional<char32_t> refused;
};
Encoded encode(const QString& text);

// Encodes for a message only: characters the code page lacks become "?".
QByteArray encodeLossy(const QString& text);

// "「😀」(U+1F600)": a refused character as the messages name it.
QString describeChar(char32_t ch);

bool isLeadByte(unsigned char byte);

// Byte length of the character that starts at pos: 2 for a double-byte character whose
// second byte is present, else 1.
int charLength(const QByteArray& bytes, qsizetype pos);

// Whether needle occurs in haystack starting and ending on character boundaries.
bool containsWholeChars(const QByteArray& haystack, const QByteArray& needle);

} // namespace text
