#!/usr/bin/env bash
# The command line on a machine without a display: --help and --version answer and end with
# status 0, Qt's own options are left to Qt, anything else is refused with status 2. A run
# with no display to open its windows on says so in one line and ends with status 1, unless
# a platform that needs none is asked for. None of it waits on a settings file that is a FIFO.
set -uo pipefail
program=$1
failures=0
# A settings folder of the test's own (the run reads a language kept there).
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
settings_file=$XDG_CONFIG_HOME/zukei/zukei.conf
mkdir -p "$XDG_CONFIG_HOME/zukei"
# The environment of each run besides: the C locale unless a case says otherwise.
run_env=(LANG=C LC_ALL= LANGUAGE=)

# expect STATUS PATTERN ARGS...: the program, with no display at all, ends with STATUS and
# prints a line matching PATTERN (on standard output for status 0, standard error otherwise).
# Status 124 is a program still running after 3 s (and then ended).
expect() {
  local status=$1 pattern=$2
  shift 2
  local out err got limit=20
  [ "$status" -eq 124 ] && limit=3
  out=$(mktemp) err=$(mktemp)
  timeout "$limit" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${run_env[@]}" \
    "$program" "$@" >"$out" 2>"$err"
  got=$?
  local stream=$out
  [ "$status" -ne 0 ] && stream=$err
  if [ "$got" -ne "$status" ] || { [ -n "$pattern" ] && ! grep -qE -- "$pattern" "$stream"; } ||
    { [ "$status" -eq 1 ] && [ "$(wc -l <"$err")" -ne 1 ]; }; then
    echo "FAIL: zukei $* ended with $got (wanted $status, a line like '$pattern')" >&2
    sed 's/^/  stdout: /' "$out" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  else
    echo "ok: ${run_env[*]} zukei $* => $got"
  fi
  rm -f "$out" "$err"
}

version=$2
# --help speaks the program's language: --lang's, else the desktop's (Japanese under LANG=C).
japanese_usage='^使い方: zukei \[オプション\] \[図形ファイル\.zukei\]$'
english_usage='^Usage: zukei \[options\] \[figure\.zukei\]$'
expect 0 "$japanese_usage" --help
expect 0 "$english_usage" --lang en --help
expect 0 "$japanese_usage" --help --lang ja
run_env=(LANG=en_GB.UTF-8 LC_ALL= LANGUAGE=)
expect 0 "$english_usage" --help
expect 0 "$japanese_usage" --lang ja -h
run_env=(LANG=C LC_ALL= LANGUAGE=)
expect 0 '-v, --version' -h
expect 0 "^zukei $version\$" --version
expect 0 "^zukei $version\$" -v
expect 0 "^zukei $version\$" -platform offscreen --version
expect 0 "^zukei $version\$" --style=fusion --version
expect 2 "unknown option '--bogus'" --bogus
expect 2 "unknown option '-x'" -x
expect 2 "unexpected argument 'second.zukei'; the program opens one figure file" first.zukei second.zukei
expect 2 "Missing value after '-platform'" -platform

# No display: one line in the program's language, status 1, before Qt's platform plugin.
japanese_line='^zukei: ウィンドウを開くディスプレイがありません.*デスクトップのセッションから起動してください。$'
english_line='^zukei: no display to open the window on \(DISPLAY and WAYLAND_DISPLAY are unset\); run it from a desktop session\.$'
expect 1 "$japanese_line"
expect 1 "$japanese_line" -platform xcb
expect 1 "$english_line" --lang en
run_env=(LANG=en_GB.UTF-8 LC_ALL= LANGUAGE=)
expect 1 "$english_line"
run_env=(LANG=C LC_ALL= LANGUAGE= QT_QPA_PLATFORM=wayland)
expect 1 "$japanese_line"
run_env=(LANG=C LC_ALL= LANGUAGE=)
printf '[General]\nlanguage=en\n' >"$settings_file"
expect 1 "$english_line"
rm -f "$settings_file"
# A platform that needs no display runs (and is ended after 3 s).
expect 124 '' -platform offscreen
run_env=(LANG=C LC_ALL= LANGUAGE= QT_QPA_PLATFORM=offscreen)
expect 124 ''
run_env=(LANG=C LC_ALL= LANGUAGE=)

# A settings file that is a FIFO holds nothing up, and stays a FIFO.
mkfifo "$settings_file"
expect 0 "^zukei $version\$" --version
expect 0 "$japanese_usage" --help
expect 2 "unknown option '--bogus'" --bogus
expect 1 "$japanese_line"
expect 124 '' -platform offscreen
if [ ! -p "$settings_file" ]; then
  echo "FAIL: the settings FIFO is no longer a FIFO" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
