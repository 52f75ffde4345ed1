#!/usr/bin/env bash
# Installs the launcher into fresh home folders and checks what a desktop's menu reads.
set -euo pipefail
root=$1
installer="$root/scripts/install-launcher"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A stand-in for the program that leaves a mark beside itself when started.
fake_program() {
  mkdir -p "$1"
  printf '#!/bin/sh\ntouch "$(dirname "$0")/started"\n' >"$1/tsuzurimaru"
  chmod +x "$1/tsuzurimaru"
  printf '%s' "$1/tsuzurimaru"
}

check_valid() {
  local report
  if ! report=$(desktop-file-validate "$1" 2>&1) || grep -q 'error:' <<<"$report"; then
    fail "desktop-file-validate: $report"
  fi
}

# Every file in the folder but the caches the desktop's tools keep there.
files_in() {
  find "$1" -type f ! -name mimeinfo.cache ! -name icon-theme.cache -printf '%P\n' | sort
}

expected_icons=$(cd "$root/share/icons/hicolor" && find . -path '*/apps/tsuzurimaru.*' -printf '%P\n' | sort)
[ -n "$expected_icons" ] || fail "no icons in $root/share/icons/hicolor"

# A fresh home without XDG_DATA_HOME: everything under ~/.local/share; a second run
# replaces the entry.
home="$work/home"
mkdir -p "$home"
first=$(fake_program "$work/first")
second=$(fake_program "$work/second")
for program in "$first" "$second"; do
  env -u XDG_DATA_HOME HOME="$home" "$installer" "$program" >/dev/null || fail "install of $program"
done
data="$home/.local/share"
entry="$data/applications/tsuzurimaru.desktop"
[ "$(files_in "$data/applications")" = tsuzurimaru.desktop ] ||
  fail "applications holds: $(files_in "$data/applications")"
[ "$(files_in "$data/icons/hicolor")" = "$expected_icons" ] || fail "icons: $(files_in "$data/icons/hicolor")"
while read -r icon; do
  cmp -s "$root/share/icons/hicolor/$icon" "$data/icons/hicolor/$icon" || fail "icon differs: $icon"
done <<<"$expected_icons"
for line in "Type=Application" "Name=綴り丸" "Exec=$second" "Icon=tsuzurimaru" "Terminal=false" \
  "Categories=Office;Utility;"; do
  grep -qxF -- "$line" "$entry" || fail "no line $line in the entry"
done
grep -q '^Comment=.' "$entry" || fail "no Comment in the entry"
check_valid "$entry"
[ ! -e "$data/icons/hicolor/icon-theme.cache" ] || fail "an icon cache was created"

# XDG_DATA_HOME that does not exist yet is made and used; the home folder stays untouched.
home="$work/home-xdg"
mkdir -p "$home"
XDG_DATA_HOME="$work/xdg data" HOME="$home" "$installer" "$first" >/dev/null || fail "install into XDG_DATA_HOME"
[ -f "$work/xdg data/applications/tsuzurimaru.desktop" ] || fail "no entry in XDG_DATA_HOME"
[ -z "$(ls -A "$home")" ] || fail "files in the home folder beside XDG_DATA_HOME"

# Paths with characters that the Exec key must quote and escape; each entry must start its
# program as GLib's menus do. GLib looks for the program before expanding %%, so the path
# with a percent sign is checked for its text alone.
cases=(
  "my memos|\"$work/my memos/tsuzurimaru\""
  "it's \$HOME \\x \"q\" \`id\`|\"$work/it's \\\\\$HOME \\\\\\\\x \\\\\"q\\\\\" \\\\\`id\\\\\`/tsuzurimaru\""
  "50% done|\"$work/50%% done/tsuzurimaru\""
)
for i in "${!cases[@]}"; do
  folder=${cases[i]%%|*}
  expected=${cases[i]#*|}
  home="$work/home-$i"
  mkdir -p "$home"
  program=$(fake_program "$work/$folder")
  XDG_DATA_HOME="$home/data" HOME="$home" "$installer" "$program" >/dev/null || fail "install of $program"
  entry="$home/data/applications/tsuzurimaru.desktop"
  actual=$(grep '^Exec=' "$entry")
  [ "$actual" = "Exec=$expected" ] || fail "for $folder: $actual, not Exec=$expected"
  check_valid "$entry"
  [[ $folder == *%* ]] && continue
  XDG_DATA_HOME="$home/data" HOME="$home" gio launch "$entry" || fail "gio launch for $folder"
  for _ in $(seq 100); do
    [ -e "$work/$folder/started" ] && break
    sleep 0.1
  done
  [ -e "$work/$folder/started" ] || fail "the entry for $folder did not start its program"
done

# Without the desktop's cache tools the install still succeeds; with them, an icon cache
# that exists is brought up to date.
tools="$work/tools"
mkdir -p "$tools"
for tool in bash dirname realpath mkdir mktemp cat chmod mv touch; do
  ln -s "$(command -v "$tool")" "$tools/$tool"
done
home="$work/home-bare"
mkdir -p "$home"
PATH="$tools" XDG_DATA_HOME="$home/data" HOME="$home" "$installer" "$first" >/dev/null ||
  fail "install without the cache tools"
[ -f "$home/data/applications/tsuzurimaru.desktop" ] || fail "no entry without the cache tools"
home="$work/home-cache"
mkdir -p "$home/data/icons/hicolor/48x48/apps"
cp "$root/share/icons/hicolor/48x48/apps/tsuzurimaru.png" "$home/data/icons/hicolor/48x48/apps/other.png"
gtk-update-icon-cache -q -f -t "$home/data/icons/hicolor"
XDG_DATA_HOME="$home/data" HOME="$home" "$installer" "$first" >/dev/null || fail "install over a cache"
grep -aq tsuzurimaru "$home/data/icons/hicolor/icon-theme.cache" || fail "the icon cache was not refreshed"

[ "$failures" -eq 0 ]
