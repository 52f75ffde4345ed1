#pragma once

#include <QByteArray>
#include <QString>

// Conversions at the edge of the window layer, which must never fail: a text the widgets
// show is always one that code page 932 can hold again.
namespace ui::qt {

// Bytes that do not decode to a code page 932 character come out as "?".
QString qstring_of(const QByteArray& sjis);

// Characters the code page lacks become "?"; the edit guards keep them out of the boxes.
QByteArray sjis_of(const QString& text);

} // namespace ui::qt
