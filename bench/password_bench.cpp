#include "password/password_hash.h"

#include <benchmark/benchmark.h>

namespace {

// One check of a typed password against its stored hash: what the gate costs per SECRET
// memo. Slow on purpose, but it must stay well below a noticeable pause.
void BM_VerifyStoredPassword(benchmark::State& state) {
    const QByteArray stored = password::scramble_password("abc").value();
    for (auto _ : state)
        benchmark::DoNotOptimize(password::password_matches(stored, "abc"));
}
BENCHMARK(BM_VerifyStoredPassword)->Unit(benchmark::kMillisecond);

} // namespace
