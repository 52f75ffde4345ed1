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

// The same check on a stored hash whose costs were raised in the file (t=200 took 7 s,
// m=1 GiB took 1 GiB): refused as set by an earlier version, well within one normal check.
void BM_RefuseRaisedCostPassword(benchmark::State& state) {
    const QByteArray stored =
        password::scramble_password("abc").value().replace("m=65536,t=2,p=1", "m=65536,t=200,p=1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(password::password_matches(stored, "abc"));
        benchmark::DoNotOptimize(password::stored_in_old_form(stored));
    }
}
BENCHMARK(BM_RefuseRaisedCostPassword)->Unit(benchmark::kMillisecond);

} // namespace
