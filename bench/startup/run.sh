#!/usr/bin/env bash
# Start-up of the program against a bare Qt window, side by side under Xvfb: the time from
# launch until the main window is mapped (the program fills its list before it shows the
# window) and the peak memory, on a folder of 999 memos and 999 categories. Both are
# measured from outside in the same way, by startup_window_watch, and ended once seen; the
# bare window does only what every Qt program showing the 999 rows must, so the ratio and the
# difference are the program's own cost. Prints figures only, and the program's icon sizes.
#   bench/startup/run.sh [build folder, default build] [runs each, default 21] [locale]
# The locale (say ja_JP.UTF-8, under which Qt's own texts are loaded in Japanese) is the
# one both programs run under; the default is C.
# The build folder needs tsuzurimaru and bench/startup/startup_{bare_window,window_watch}.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-21}
run_locale=${3:-C}
program=$build/tsuzurimaru
bare=$build/bench/startup/startup_bare_window
watch=$build/bench/startup/startup_window_watch

for file in "$program" "$bare" "$watch"; do
  [ -x "$file" ] || {
    echo "missing $file: cmake --build $build --target tsuzurimaru startup_bare_window startup_window_watch" >&2
    exit 1
  }
done
for tool in Xvfb iconv; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian package xvfb)" >&2; exit 1; }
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

# Without -noreset the server resets once the last client has gone, refusing the next one
# for a moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=$(cat "$work/display")
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

watch_start() { LC_ALL="$run_locale" "$watch" "$@"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program's caption once its list holds the 999 memos; the bare window's title.
listed='Ver.1.6 (999'
plain='startup bare window'

# One start each first, so both find the fonts and libraries in the cache.
watch_start "$plain" "$bare" >/dev/null
watch_start "$listed" "$book/tsuzurimaru" >/dev/null
: >"$work/bare" && : >"$work/program"
printf '%4s %10s %10s %10s %11s  %s\n' run bare_ms program_ms bare_KiB program_KiB program_icon
for run in $(seq "$runs"); do
  # Each start: milliseconds until the window is mapped, peak KiB, the icon sizes it carries.
  bare_run=$(watch_start "$plain" "$bare")
  program_run=$(watch_start "$listed" "$book/tsuzurimaru")
  read -r bare_ms bare_kib _ <<<"$bare_run"
  read -r program_ms program_kib program_icon <<<"$program_run"
  echo "$bare_ms $bare_kib" >>"$work/bare"
  echo "$program_ms $program_kib $program_icon" >>"$work/program"
  printf '%4d %10s %10s %10s %11s  %s\n' "$run" "$bare_ms" "$program_ms" "$bare_kib" \
    "$program_kib" "$program_icon"
done

bare_time=$(cut -d' ' -f1 "$work/bare" | median)
program_time=$(cut -d' ' -f1 "$work/program" | median)
bare_memory=$(cut -d' ' -f2 "$work/bare" | median)
program_memory=$(cut -d' ' -f2 "$work/program" | median)
# Each program start against the bare start just before it: steadier than the ratio of the
# medians where the machine's speed drifts during the runs, as a shared virtual machine's does.
paired=$(paste -d' ' <(cut -d' ' -f1 "$work/bare") <(cut -d' ' -f1 "$work/program") |
  awk '{ print $2 / $1 }' | median)
awk -v bt="$bare_time" -v pt="$program_time" -v bm="$bare_memory" -v pm="$program_memory" \
  -v pr="$paired" 'BEGIN {
  printf "median time until shown: bare %.1f ms, program %.1f ms, ratio %.3f\n", bt, pt, pt / bt
  printf "median ratio of each run to the bare run before it: %.3f\n", pr
  printf "median peak memory: bare %.1f MiB, program %.1f MiB, difference %.1f MiB\n",
    bm / 1024, pm / 1024, (pm - bm) / 1024
}'
echo "icon sizes on the program's window: $(cut -d' ' -f3 "$work/program" | sort -u | paste -sd' ')"
