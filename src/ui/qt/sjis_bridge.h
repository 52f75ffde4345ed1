#pragma once

#include <QByteArray>
#include <QString>

// Conversions at the edge of the window layer, which must never fail.
namespace ui::qt {

// Bytes that are no code page 932 character show as U+FFFD; the boxes and entries keep the
// program's bytes beside (KeptText), so they read back as they were.
QString qstring_of(const QByteArray& sjis);

// Characters the code page lacks become "?"; the edit guards keep them out of the boxes.
QByteArray sjis_of(const QString& text);

} // namespace ui::qt
