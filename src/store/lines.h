#pragma once

#include <QByteArray>

#include <vector>

// The line form shared by every store file: each line ends in CR LF.
namespace store::lines {

// Splits at CR LF only; a lone CR or LF stays inside its line, and a last line without
// CR LF is a line too.
std::vector<QByteArray> split(const QByteArray& bytes);

void appendText(QByteArray& out, const QByteArray& value);
// " 12 ", "-12 ": a blank or a minus sign, the digits, a blank.
void appendNumber(QByteArray& out, int value);
// Reads a number line, ignoring the blanks around it; anything else reads as 0.
int parseNumber(const QByteArray& line);

} // namespace store::lines
