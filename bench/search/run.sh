#!/usr/bin/env bash
# The body search's benchmarks beside ripgrep on the same generated books, in one run.
#   bench/search/run.sh [build folder, default build] [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shift || true
"$root/scripts/install" ripgrep
cmake --build "$build" --target search_bench
exec "$build/bench/search/search_bench" "$@"
