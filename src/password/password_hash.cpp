#include "password/password_hash.h"

#include <sodium.h>

namespace password {

namespace {

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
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
    // The hash string must end inside its buffer, or the verifier would read past it.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES || stored.contains('\0') ||
        !sodium_ready())
        return false;
    return crypto_pwhash_str_verify(stored.constData(), typed.constData(),
                                    static_cast<unsigned long long>(typed.size())) == 0;
}

} // namespace password
