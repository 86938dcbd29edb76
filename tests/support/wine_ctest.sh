#!/usr/bin/env bash
# usage: wine_ctest.sh TREE [CTEST ARG...]
#
# Runs the suites of a test tree cross-built for Windows (./dev test's build/windows-test)
# under wine, with CTest. The tree's wine prefix (TREE/wine) is made on the first run: with no
# X server, wine draws with its null display driver. A wine server of its own is started
# before CTest and stopped after it, so that no test's output pipe is held open by a server
# that a test started and that outlives it (CTest would wait for it).
set -euo pipefail
tree=$(cd "$1" && pwd)
shift
export WINEPREFIX=$tree/wine
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The suites draw offscreen; wine looks for no X server, even where a display is set.
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/zukei-prefix.stamp" ]; then
  echo "wine_ctest: making the wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/zukei-prefix.stamp"
fi

started=0
if wineserver -p </dev/null >/dev/null 2>&1; then
  started=1
fi
stop_server() {
  [ "$started" -eq 1 ] && wineserver -k || true
}
trap stop_server EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

ctest --test-dir "$tree" --output-on-failure "$@"
