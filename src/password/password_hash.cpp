#include "password/password_hash.h"

#include <QList>

#include <sodium.h>

namespace password {

namespace {

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// One "name=number" field of the costs, at most limit.
bool cost_within(const QByteArray& field, const QByteArray& name, quint64 limit) {
    if (!field.startsWith(name))
        return false;
    bool ok = false;
    const quint64 value = field.mid(name.size()).toULongLong(&ok);
    return ok && value <= limit;
}

// libsodium verifies at the costs the string names, whatever they are: a line 9 edited to
// t=200 or m=1 GiB would hold the prompt for seconds or take that memory. The costs this
// program writes bound what it agrees to run: "$argon2id$v=19$m=65536,t=2,p=1$...".
bool costs_within_ours(const QByteArray& stored) {
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 6)
        return false;
    const QList<QByteArray> costs = parts[3].split(',');
    return costs.size() == 3 &&
           cost_within(costs[0], "m=", crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024) &&
           cost_within(costs[1], "t=", crypto_pwhash_OPSLIMIT_INTERACTIVE) &&
           cost_within(costs[2], "p=", 1);
}

// A hash string of the form this program writes, which the verifier can read. The string
// must end inside its buffer, or libsodium would read past it.
bool checkable(const QByteArray& stored) {
    return !stored.isEmpty() && stored.size() < crypto_pwhash_STRBYTES && !stored.contains('\0') &&
           stored.startsWith(crypto_pwhash_argon2id_STRPREFIX) && costs_within_ours(stored) &&
           sodium_ready() &&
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
