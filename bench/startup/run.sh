#!/usr/bin/env bash
# Start-up of the program against a bare Qt window, side by side under Xvfb: the time from
# launch until the main window is mapped (the program fills its list before it shows the
# window) and the peak memory, on a folder of 999 memos and 999 categories. Both are
# measured from outside in the same way and ended once seen. Prints figures only.
#   bench/startup/run.sh [build folder, default build] [runs each, default 10]
# The build folder needs tsuzurimaru and bench/startup/startup_bare_window.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-10}
program=$build/tsuzurimaru
bare=$build/bench/startup/startup_bare_window

for file in "$program" "$bare"; do
  [ -x "$file" ] || { echo "missing $file: cmake --build $build --target tsuzurimaru startup_bare_window" >&2; exit 1; }
done
for tool in Xvfb xdotool /usr/bin/time iconv; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian packages xvfb, xdotool, time)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The memo folder, written as the program writes it: Shift-JIS, CR LF, the program beside it.
book=$work/book
mkdir -p "$book/memo"
sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
all=$(sj 全部) category=$(sj 分類) title=$(sj 会議の議事録と表計算のメモ) body=$(sj 本文です。)
second=$(sj 二行目。) author=$(sj 作者より)
{
  printf '%s\r\n' kotav 1.6 " 999 " " 0 " " 1000 " " 1000 " " 6975 " " 9450 " spare0 ""
  for i in 2 3 4 5 6 7 8 9; do printf 'spare%d\r\n' "$i"; done
} >"$book/kotav.ini"
{
  printf '%s\r\n' "$all" "$author"
  for i in $(seq 2 998); do printf '%s%d\r\n' "$category" "$i"; done
} >"$book/bunrui.dat"
for i in $(seq 1 999); do
  printf '2026/12/%02d\r\n%s%d\r\n%s %d\r\n %d \r\n26/12/20 10:%02d:00\r\n%s\r\n' \
    $((i % 28 + 1)) "$category" $((i % 50 + 2)) "$title" "$i" "$i" $((i % 60)) \
    "$([ $((i % 7)) -eq 0 ] && echo SECRET)"
  printf '%s\r\n%s\r\n' "$body" "$second" >"$book/memo/$(printf 'm%07d.txt' "$i")"
done >"$book/kotav.dat"
{
  printf '%s\r\n' "$title" "$category"
  for i in $(seq 3 20); do printf '\r\n'; done
} >"$book/kensaku.dat"
cp "$program" "$book/tsuzurimaru"
# Installed into the menu as a user's copy is, so the program finds its icon where a
# desktop puts it; both windows start with the same data folders.
export XDG_DATA_HOME=$work/data
"$root/scripts/install-launcher" "$book/tsuzurimaru" >/dev/null

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=$(cat "$work/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# One start: milliseconds until a visible window with that title exists, then the peak
# resident memory in KiB once the program has been ended.
measure() {
  local title=$1
  shift
  local start
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/memory" "$@" >/dev/null 2>&1 &
  local timer=$!
  local child="" seen
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    seen=$(date +%s%N)
    if ((seen - start > 30000000000)); then
      child=$(ps -o pid= --ppid "$timer" | tr -d ' ')
      [ -z "$child" ] || kill "$child"
      echo "no window titled /$title/ within 30 s: $*" >&2
      return 1
    fi
  done
  seen=$(date +%s%N)
  child=$(ps -o pid= --ppid "$timer" | tr -d ' ')
  # A moment for the first paint, the same for both, before it is ended.
  sleep 0.3
  [ -z "$child" ] || kill "$child"
  wait "$timer" || true
  echo "$(((seen - start) / 1000000)) $(tail -1 "$work/memory")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program's caption once its list holds the 999 memos; the bare window's title.
listed='Ver\.1\.6 \(999'
plain='^startup bare window$'

# One start each first, so both find the fonts and libraries in the cache.
measure "$plain" "$bare" >/dev/null
measure "$listed" "$book/tsuzurimaru" >/dev/null
: >"$work/bare" && : >"$work/program"
printf '%4s %14s %14s %14s %14s\n' run bare_ms program_ms bare_KiB program_KiB
for run in $(seq "$runs"); do
  bare_run=$(measure "$plain" "$bare")
  program_run=$(measure "$listed" "$book/tsuzurimaru")
  read -r bare_ms bare_kib <<<"$bare_run"
  read -r program_ms program_kib <<<"$program_run"
  echo "$bare_ms $bare_kib" >>"$work/bare"
  echo "$program_ms $program_kib" >>"$work/program"
  printf '%4d %14d %14d %14d %14d\n' "$run" "$bare_ms" "$program_ms" "$bare_kib" "$program_kib"
done

bare_time=$(cut -d' ' -f1 "$work/bare" | median)
program_time=$(cut -d' ' -f1 "$work/program" | median)
bare_memory=$(cut -d' ' -f2 "$work/bare" | median)
program_memory=$(cut -d' ' -f2 "$work/program" | median)
awk -v bt="$bare_time" -v pt="$program_time" -v bm="$bare_memory" -v pm="$program_memory" 'BEGIN {
  printf "median time until shown: bare %.1f ms, program %.1f ms, ratio %.3f\n", bt, pt, pt / bt
  printf "median peak memory: bare %.1f MiB, program %.1f MiB, difference %.1f MiB\n",
    bm / 1024, pm / 1024, (pm - bm) / 1024
}'
