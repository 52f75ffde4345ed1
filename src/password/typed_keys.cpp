#include "password/typed_keys.h"

#include "password/secret_bytes.h"

namespace password {

namespace {

constexpr qsizetype INITIAL_CAPACITY = 64;

} // namespace

TypedKeys::TypedKeys() {
    m_keys.reserve(INITIAL_CAPACITY);
}

TypedKeys::~TypedKeys() {
    wipe(m_keys);
}

QByteArray TypedKeys::press(const QByteArray& typed) {
    const qsizetype needed = m_keys.size() + typed.size();
    if (needed > m_keys.capacity()) {
        // Moving by hand, so the old buffer is wiped rather than freed as it is.
        QByteArray larger;
        larger.reserve(2 * needed);
        larger.append(m_keys.constData(), m_keys.size());
        wipe(m_keys);
        m_keys = std::move(larger);
    }
    // Appending the raw bytes always copies: the buffer never shares the caller's data.
    m_keys.append(typed.constData(), typed.size());
    return "*";
}

void TypedKeys::clear() {
    wipe(m_keys);
    m_keys.reserve(INITIAL_CAPACITY);
}

} // namespace password
