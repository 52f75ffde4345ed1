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

} // namespace password
