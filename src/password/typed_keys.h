#pragma once

#include <QByteArray>

namespace password {

// The typed-key buffer of a password prompt: every key press as it was typed, Backspace,
// Enter and Escape included. Grows without leaving old copies behind and is wiped when
// emptied or destroyed.
class TypedKeys final {
public:
    TypedKeys();
    ~TypedKeys();
    TypedKeys(const TypedKeys&) = delete;
    TypedKeys& operator=(const TypedKeys&) = delete;

    // Takes one key press; returns what the box shows for it.
    QByteArray press(const QByteArray& typed);
    const QByteArray& bytes() const { return m_keys; }
    bool empty() const { return m_keys.isEmpty(); }
    void clear();

private:
    QByteArray m_keys;
};

} // namespace password
