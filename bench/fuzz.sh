#!/usr/bin/env bash
# Builds the loader fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan), runs all
# of them side by side for a bounded time each, from the seeds below and the inputs kept in
# tests/data/fuzz_regressions, and prints libFuzzer's closing line, the executions and the
# time of every target. Inputs that crashed or hung are copied to tests/data/fuzz_regressions,
# where test_stress replays them, and the script fails.
#   bench/fuzz.sh [seconds per target, default 60] [build folder, default build-fuzz]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$(realpath -m "${2:-$root/build-fuzz}")
targets=(ini index bunrui kensaku body)

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# Quiet unless it fails: ninja gives its errors on standard output.
cmake --build "$build" >"$build/build.log" || { cat "$build/build.log" >&2; exit 1; }

seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{ini,index,bunrui,kensaku,body}
# Each argument one line, in Shift-JIS, each line ending in CR LF.
crlf() { for line in "$@"; do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t CP932; }

crlf kotav 1.6 " 0 " " 0 " " 1500 " " 3000 " " 6975 " " 9450 " spare0 "" \
  spare2 spare3 spare4 spare5 spare6 spare7 spare8 spare9 >"$seeds/ini/first_run"
crlf kotav 1.6 " 42 " " 2 " "-15 " "-15 " " 8000 " " 10500 " \
  "\$argon2id\$v=19\$m=65536,t=2,p=1\$c2FsdHNhbHQ\$aGFzaGhhc2hoYXNo" "" \
  spare2 spare3 spare4 spare5 spare6 spare7 spare8 spare9 >"$seeds/ini/password"
crlf 2026/01/02 作者より 【綴り丸】ご利用のお礼 " 1 " "" "" \
  2026/01/03 仕事 '"a,b"' " 12 " "26/01/03 10:00:00" SECRET \
  2026/01/04 表～ｱｲｳ 007 " 0 " "26/01/04 11:30:00" "" >"$seeds/index/three"
crlf 2026/01/02 作者より 途中で切れた " 7 " >"$seeds/index/torn"
crlf 全部 作者より 仕事 ソ連 >"$seeds/bunrui/four"
crlf 仕事 表 007 "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" >"$seeds/kensaku/three"
crlf 一行目 "" 三行目、表。 >"$seeds/body/crlf"
printf 'outside editor\nno CR LF at the end' >"$seeds/body/lf"
# The forms other editors save in: UTF-8 with and without a byte order mark, UTF-16 both ways.
printf '\xEF\xBB\xBF%s\r\n' "café 一行目" >"$seeds/body/utf8_bom"
printf '%s\n' "一行目" "二行目" >"$seeds/body/utf8"
printf '\xEF\xBB\xBF%s\r\n' "ｱ表～" | iconv -f UTF-8 -t UTF-16LE >"$seeds/body/utf16le"
printf '\xEF\xBB\xBF%s\r%s\r' "一行目" "二行目" | iconv -f UTF-8 -t UTF-16BE >"$seeds/body/utf16be"
regressions=$root/tests/data/fuzz_regressions
for t in "${targets[@]}"; do
  for kept in "$regressions/$t"-*; do
    [ -f "$kept" ] || continue
    cp "$kept" "$seeds/$t/"
  done
done

# Tokens of the file forms, so mutations build lines the loaders care about.
dict=$build/store.dict
{
  printf 'crlf="\\x0d\\x0a"\nsecret="SECRET"\nspare="spare0"\nzero=" 0 "\nnumber=" 12 "\n'
  printf 'all="%s"\n' "$(printf '全部' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n' |
    sed 's/../\\x&/g')"
} >"$dict"

# A body file may run past its limit of 32000 bytes.
declare -A max_len=([body]=33000) pids=()
for t in "${targets[@]}"; do
  rm -rf "$build/artifacts/$t"
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  "$build/fuzz_$t" "$build/corpus/$t" "$seeds/$t" -dict="$dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    ${max_len[$t]:+-max_len=${max_len[$t]}} -artifact_prefix="$build/artifacts/$t/" \
    -print_final_stats=1 >"$build/$t.log" 2>&1 &
  pids[$t]=$!
done
declare -A status=()
for t in "${targets[@]}"; do
  status[$t]=0
  wait "${pids[$t]}" || status[$t]=$?
done

found=0
for t in "${targets[@]}"; do
  printf '%-8s %s\n' "$t" "$(grep -h '^Done [0-9]* runs in' "$build/$t.log" || echo 'no closing line')"
done
printf '%-8s %14s %10s %8s  %s\n' target executions seconds corpus result
for t in "${targets[@]}"; do
  log=$build/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  corpus=$(find "$build/corpus/$t" -type f | wc -l)
  result=clean
  if [ "${status[$t]}" -ne 0 ] || [ -z "$took" ]; then
    result="FAILED with status ${status[$t]} (see $log)"
    found=1
  fi
  for artifact in "$build/artifacts/$t"/*; do
    [ -f "$artifact" ] || continue
    mkdir -p "$regressions"
    cp "$artifact" "$regressions/$t-$(basename "$artifact")"
    result="FOUND $(basename "$artifact") (see $log), copied to tests/data/fuzz_regressions"
    found=1
  done
  printf '%-8s %14s %10s %8s  %s\n' "$t" "${runs:-?}" "${took:-?}" "$corpus" "$result"
done
exit "$found"
