#pragma once

#include <QByteArray>

namespace password {

// Overwrites the bytes before letting them go, so a typed password does not linger in freed
// memory. A buffer shared with another QByteArray is copied first and only the copy wiped.
void wipe(QByteArray& bytes);

} // namespace password
