#include "fuzz_input.h"
#include "loader_checks.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// One program folder for the whole run; each input overwrites the same body file.
const QString& folder() {
    static const QTemporaryDir dir;
    static const bool made = QDir(dir.path()).mkdir("memo");
    if (!made)
        std::abort();
    static const QString path = dir.path();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::require(stress::check_body(folder(), fuzz::input(data, size)));
    return 0;
}
