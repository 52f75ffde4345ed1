#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Byte strings print as escaped text in assertion messages, with the decoded text beside.
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);
