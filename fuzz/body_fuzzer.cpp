/*
 * Runs check_body on each fuzzer input and aborts when it reports a failure.
 */
#include "fuzz_input.h"
#include "loader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::require(stress::check_body(fuzz::input(data, size)));
    return 0;
}
