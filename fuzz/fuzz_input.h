#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline QByteArray input(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken promise of a loader is a crash to the fuzzer, so it keeps the input.
inline void require(const std::string& failure) {
    if (failure.empty())
        return;
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
}

} // namespace fuzz
