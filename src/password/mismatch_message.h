#pragma once

#include <QByteArray>

namespace password {

// The message for a password that did not match: its first line, and for a stored password
// that no typed text can match, why not and how to be rid of it.
QByteArray mismatch_message(const char8_t* first_line, const QByteArray& stored);

} // namespace password
