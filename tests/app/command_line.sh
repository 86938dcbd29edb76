#!/usr/bin/env bash
# The command line on a machine without a display: --help and --version answer and end with
# status 0, Qt's own options are left to Qt, anything else is refused with status 2.
set -uo pipefail
program=$1
failures=0

# expect STATUS PATTERN ARGS...: the program, with no display at all, ends with STATUS and
# prints a line matching PATTERN (on standard output for status 0, standard error otherwise).
expect() {
  local status=$1 pattern=$2
  shift 2
  local out err got
  out=$(mktemp) err=$(mktemp)
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
  got=$?
  local stream=$out
  [ "$status" -ne 0 ] && stream=$err
  if [ "$got" -ne "$status" ] || ! grep -qE -- "$pattern" "$stream"; then
    echo "FAIL: zukei $* ended with $got (wanted $status, a line like '$pattern')" >&2
    sed 's/^/  stdout: /' "$out" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  else
    echo "ok: zukei $* => $got"
  fi
  rm -f "$out" "$err"
}

version=$2
expect 0 '^Usage: zukei \[options\]' --help
expect 0 '-v, --version' -h
expect 0 "^zukei $version\$" --version
expect 0 "^zukei $version\$" -v
expect 0 "^zukei $version\$" -platform offscreen --version
expect 0 "^zukei $version\$" --style=fusion --version
expect 2 "unknown option '--bogus'" --bogus
expect 2 "unknown option '-x'" -x
expect 2 "unexpected argument 'picture.png'" picture.png
expect 2 "Missing value after '-platform'" -platform
exit $((failures > 0))
