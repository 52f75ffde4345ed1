#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// The text of a body file as the user's editor may have saved it: a UTF-8 or UTF-16 byte
// order mark decides; else valid UTF-8 that holds a character of three bytes or more is
// UTF-8, unless it is valid Shift-JIS too, is no editor_text and holds no user-defined
// character as Shift-JIS; everything else is Shift-JIS. CR LF, a lone CR and a
// lone LF each end a line; the lines come back joined by CR LF, without the line end of the
// last one.
QString body_text(const QByteArray& file);

// Whether each character of the text is one code page 932 holds, or one that an editor's
// text holds beside them: accented, Greek and Cyrillic letters, symbols, emoji, kanji beyond
// the basic plane.
bool editor_text(const QString& text);

} // namespace text
