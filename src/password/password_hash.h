#pragma once

#include <QByteArray>

#include <optional>

namespace password {

// The stored form of a password: a salted Argon2id hash string ("$argon2id$..."), one line
// without blanks, from which the password cannot be computed back. Nothing when the hash
// could not be made (not enough memory).
std::optional<QByteArray> scramble_password(const QByteArray& text);

// Whether typed is the password whose stored form is stored. A stored entry that is not a
// hash string never matches.
bool password_matches(const QByteArray& stored, const QByteArray& typed);

// Whether stored is a set password that no typed text can match: the digits an earlier
// version wrote, or a line that is no hash string of the current form.
bool stored_in_old_form(const QByteArray& stored);

} // namespace password
