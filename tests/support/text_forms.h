#pragma once

#include <QByteArray>
#include <QString>

namespace fake {

// The text as UTF-16 in the byte order asked for, after its byte order mark.
QByteArray utf16_with_bom(const QString& text, bool little_endian);

} // namespace fake
