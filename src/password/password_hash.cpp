#include "password/password_hash.h"

#include <sodium.h>

namespace password {

namespace {

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A hash string of the form this program writes, which the verifier can read. The string
// must end inside its buffer, or libsodium would read past it.
bool checkable(const QByteArray& stored) {
    return !stored.isEmpty() && stored.size() < crypto_pwhash_STRBYTES && !stored.contains('\0') &&
           stored.startsWith(crypto_pwhash_argon2id_STRPREFIX) && sodium_ready() &&
           crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

} // namespace

std::optional<QByteArray> scramble_password(const QByteArray& text) {
    char hashed[crypto_pwhash_STRBYTES];
    if (!sodium_ready() ||
        crypto_pwhash_str(hashed, text.constData(), static_cast<unsigned long long>(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QByteArray(hashed);
}

bool password_matches(const QByteArray& stored, const QByteArray& typed) {
    return checkable(stored) &&
           crypto_pwhash_str_verify(stored.constData(), typed.constData(),
                                    static_cast<unsigned long long>(typed.size())) == 0;
}

bool stored_in_old_form(const QByteArray& stored) {
    return !stored.isEmpty() && !checkable(stored);
}

} // namespace password
