#!/usr/bin/env bash
# Checks that the user's guide (docs/guide.md) still tells the truth about the built programs:
#
#   guide_check.sh <repository> <bin directory> <directory for the new pictures>
#
# 1. docs/pictures.sh still runs and makes every picture the guide names, and no other; each
#    picture shows something (more than one colour), and each is committed in docs/pictures/.
# 2. The messages the guide quotes in its troubleshooting are the ones the programs print: a
#    program without a display, a missing font, a preference program without the desktop, a
#    symbol set and an icon set that cannot be read.
#
# Exit status 77 (skipped) when no X server can be started for the pictures.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: guide_check.sh <repository> <bin directory> <picture directory>" >&2
  exit 2
fi
repo=$1
bin=$2
shots=$3
guide=$repo/docs/guide.md
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$shots"
mkdir -p "$shots"
"$repo/docs/pictures.sh" "$bin" "$shots"
status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 0 ] || { echo "FAILED: docs/pictures.sh ended with $status" >&2; exit 1; }

named=$(grep -o '](pictures/[^)]*\.png)' "$guide" | sed 's/^](pictures\///; s/)$//' | sort -u)
[ -n "$named" ] || fail "the guide names no picture"
for name in $named; do
  [ -f "$repo/docs/pictures/$name" ] || fail "docs/pictures/$name is not committed"
  if [ ! -f "$shots/$name" ]; then
    fail "docs/pictures.sh did not make $name"
    continue
  fi
  colours=$(identify -format '%k' "$shots/$name")
  [ "$colours" -gt 1 ] || fail "$name shows nothing ($colours colours)"
done
for made in "$shots"/*.png; do
  name=$(basename "$made")
  grep -qx "$name" <<<"$named" || fail "docs/pictures.sh makes $name, which the guide does not show"
done

# The programs in a private machine, as the pictures have them.
root=$(mktemp -d "${TMPDIR:-/tmp}/kd-guide.XXXXXX")
trap 'rm -rf "$root"' EXIT
base=$root/bin
mkdir -p "$base" "$root/config" "$root/runtime" "$root/c"
chmod 700 "$root/runtime"
for program in kestledesk ksprefs; do cp -p "$bin/$program" "$base/$program"; done
cp -r "$bin/env" "$base/env"
export XDG_CONFIG_HOME=$root/config XDG_RUNTIME_DIR=$root/runtime KESTLEDESK_DRIVES="C=$root/c"

# quoted WHAT TEXT: the programs printed TEXT for WHAT, and the guide quotes it word for word.
quoted() {
  if [ -z "$2" ]; then
    fail "no message printed for $1"
  elif ! grep -qF -- "$2" "$guide"; then
    fail "the guide does not quote the message for $1: $2"
  fi
}

# first_line TEXT: the first line the programs printed.
first_line() { head -1 <<<"$1"; }

out=$(env -u DISPLAY "$base/kestledesk" 2>&1)
quoted "no display" "$(first_line "$out")"

out=$("$base/ksprefs" --screenshot "$root/alert.png" --size 200x100 2>&1)
quoted "no desktop" "${out#ksprefs: }"

# A face-less font configuration: every face asked for is missing.
cat >"$root/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$root/fontcache</cachedir></fontconfig>
EOF
out=$(FONTCONFIG_FILE=$root/fonts.conf "$base/kestledesk" --screenshot "$root/s.png" 2>&1)
quoted "a missing font" "$(grep -o '^The font "Arial" is not installed; using' <<<"$out" | head -1)"

# Sets named in the preference files that are not there. Paths are quoted from "env/" on.
printf 'SYMBOLSSET=my_set\r\n' >"$base/env/sys/varnel.prefs"
printf 'DEFICONSSET=my_set\r\nNOBORDER=NO\r\n' >"$base/env/sys/ksconfig.prefs"
out=$("$base/kestledesk" --screenshot "$root/s.png" 2>&1 | sed "s|$base/|.../|g")
quoted "a missing symbol set" "$(grep -o 'The symbol set .*' <<<"$out" | head -1)"
quoted "a missing icon" "$(grep -o 'Cannot open the bitmap ".*/def_hd.bmp".*' <<<"$out" | head -1)"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of the guide failed; pictures made are in $shots" >&2
  exit 1
fi
echo "the guide's pictures and messages are true to the programs"
