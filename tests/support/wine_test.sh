#!/usr/bin/env bash
# usage: wine_test.sh WINEPREFIX PROGRAM.exe ARG...
#
# Runs one cross-built test program under wine, in the test tree's own wine prefix: the
# Windows test tree's CMAKE_CROSSCOMPILING_EMULATOR. wine hands a Windows program none of the
# QT_ variables of its environment, only those given as WINEQT_...: so each QT_ variable that
# CTest sets for the test goes through as WINEQT_ too.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko to install: the suites need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
exec wine "$@"
