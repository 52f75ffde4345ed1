/*
 * Zeroes a byte array through libsodium, whose clearing call the compiler does not optimise away,
 * then empties it.
 */
#include "password/secret_bytes.h"

#include <sodium.h>

namespace password {

void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

} // namespace password
