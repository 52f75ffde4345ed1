#!/usr/bin/env bash
# Starts the program under Xvfb on folders it must refuse, answers its message with Enter,
# and checks that it then ends with status 1 having written nothing.
#   refusal_exit_status_test.sh PROGRAM
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 connection loads, gives strndup
# atom names without a NUL, which the strict string checks take for a read past the buffer.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# Whatever the program might touch in a home folder stays in this run's.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A program folder of its own, the program beside the store files.
book() {
  mkdir -p "$work/$1"
  cp "$program" "$work/$1/tsuzurimaru"
  printf '%s' "$work/$1"
}

listing() { (cd "$1" && find . -printf '%p %y %m %s\n' | sort && find . -type f -exec md5sum {} + | sort); }

# Runs the copy in folder, presses Enter on the first window it shows and checks its status;
# any further arguments go to env before the program (another session's environment).
expect_refusal() {
  local name=$1 folder=$2 before pid window="" status=0
  shift 2
  before=$(listing "$folder")
  env "$@" "$folder/tsuzurimaru" >"$work/$name.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    fail "$name: no message shown"
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    return
  fi
  # The box may take a moment to accept keys once mapped; Enter again until it is gone.
  for _ in $(seq 100); do
    xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: still running after its message was answered"
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
  [ "$(listing "$folder")" = "$before" ] || fail "$name: the folder changed"
}

# A first copy of the program, running on the folder until its window is up.
second=$(book second)
"$second/tsuzurimaru" >"$work/first.log" 2>&1 &
first=$!
# Up once its window shows and its first-run files are all there.
shown=""
for _ in $(seq 1200); do
  if xdotool search --onlyvisible --pid "$first" >/dev/null 2>&1 &&
    [ -f "$second/kensaku.dat" ]; then
    shown=yes
    break
  fi
  sleep 0.05
done
[ -n "$shown" ] || fail "the first copy never showed its window"
expect_refusal "a second copy on the same folder" "$second"
# Started from another session (su, ssh, cron, another display): its own runtime folder, or none.
mkdir -p "$work/other-runtime" && chmod 700 "$work/other-runtime"
expect_refusal "a second copy under another XDG_RUNTIME_DIR" "$second" \
  XDG_RUNTIME_DIR="$work/other-runtime"
expect_refusal "a second copy without XDG_RUNTIME_DIR" "$second" -u XDG_RUNTIME_DIR
kill "$first" 2>/dev/null || true
wait "$first" || true

for file in kotav.ini kotav.dat bunrui.dat kensaku.dat; do
  folder=$(book "unreadable-$file")
  mkdir "$folder/$file"
  expect_refusal "a folder in place of $file" "$folder"
done

folder=$(book memo-is-a-file)
printf 'not a folder' >"$folder/memo"
expect_refusal "a file in place of the memo folder" "$folder"

# Permissions do not hold back root.
if [ "$(id -u)" -ne 0 ]; then
  folder=$(book unwritable)
  chmod 0500 "$folder"
  expect_refusal "an unwritable folder" "$folder"
  chmod 0700 "$folder"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "every refusal ended with status 1"
