#!/usr/bin/env bash
# The Windows installer as a school's technician runs it, under wine on an Xvfb X server, in a
# wine prefix of its own (a fresh Windows): a silent install (/S) puts the program in
# Program Files\zukei with its Start-menu entry and its entry in Windows' list of installed
# programs; the installed program opens the translation screen and carries the triangle to its
# image, prints (or says there is no printer) and saves through Windows' own dialogs, keeps the
# grid in HKEY_CURRENT_USER, takes a school's default from HKEY_LOCAL_MACHINE, speaks English
# on an English Windows and carries its icon, opens a figure file as Explorer's double click
# does; a silent removal leaves nothing of it behind.
#
# usage: e2e_installer.sh SETUP.exe VERSION [SCREENSHOT.png]
#   SCREENSHOT.png, when given, receives the translation screen after the translation.
set -euo pipefail
setup=$(realpath "$1")
version=$2
screenshot=${3:-}
source "$(dirname "$0")/../../tools/xvfb.sh"

fail() {
  echo "e2e_installer: FAILED: $*" >&2
  exit 1
}
note() { echo "e2e_installer: $*"; }

# The wineserver of this run's prefix goes with the session: it ends every Windows process of
# the prefix, the program included.
end_session() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  xvfb_end_session
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
trap end_session EXIT
# A Japanese Windows: wine takes its display language from the C library's locale, which is
# compiled here into the work folder (Debian's locales has its source), so that the machine's
# own locales stay as they are. No Mono or Gecko is offered for the fresh prefix, and wine's
# own debugging output stays out of the log.
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" || fail "localedef could not make ja_JP.UTF-8"
export LOCPATH=$work/locale LANG=ja_JP.UTF-8 LC_ALL=
unset LANGUAGE
export WINEPREFIX=$work/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
export DISPLAY=$xvfb_display
# A fresh prefix links the Windows user's Desktop, Documents and Pictures to HOME: here the
# work folder's, so that the run writes nothing into the real one.
export HOME=$work/home
mkdir -p "$HOME"

# wine_window TITLE: prints the id of wine's visible window titled TITLE; fails after 30 s.
# wine writes its titles in the X property xdotool's own search does not read as UTF-8, so
# each window's title is read with getwindowname.
wine_window() {
  local id
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# red_across IMAGE X Y: whether the column of 15 pixels from (X, Y) down crosses a side drawn
# in the triangles' red (#ff0000, give or take the edges' anti-aliasing).
red_across() {
  convert "$1" -crop "1x15+$2+$3" +repage -depth 8 txt:- |
    awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ","); if (c[1] > 230 && c[2] < 40 && c[3] < 40) found = 1 }
         END { exit !found }'
}

# wait_for_red WINDOW X Y IMAGE: takes the window's picture into IMAGE until the column at
# (X, Y) crosses a red side; fails after 15 s.
wait_for_red() {
  for _ in $(seq 75); do
    import -window "$1" "$4" 2>/dev/null && red_across "$4" "$2" "$3" && return 0
    sleep 0.2
  done
  return 1
}

# prefix_idle: waits until every Windows process of the prefix has ended and its wineserver
# with them (a few seconds after the last); fails after 5 minutes.
prefix_idle() {
  timeout 300 wineserver -w || fail "the prefix's Windows processes did not end"
}

programs=$WINEPREFIX/drive_c/Program\ Files/zukei
entry=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/図形の移動.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zukei'

note "a fresh wine prefix"
wine wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot could not make the prefix (see its log)"
prefix_idle

note "silent install: $(basename "$setup") /S"
wine "$setup" /S >"$work/install.log" 2>&1 || fail "the installer ended with status $?"
prefix_idle
for file in zukei.exe uninstall.exe LICENSE.txt README.txt; do
  [ -s "$programs/$file" ] || fail "the install left no $file in Program Files\\zukei"
done
[ -s "$entry" ] || fail "the install left no Start-menu entry 図形の移動"
wine reg query "$uninstall_key" >"$work/uninstall_key.txt" 2>&1 ||
  fail "the install left no entry in the installed programs ($uninstall_key)"
# reg writes in the console's code page, Shift_JIS on a Japanese Windows.
iconv -f CP932 -t UTF-8 "$work/uninstall_key.txt" | tr -d '\r' >"$work/uninstall_key"
# value NAME: the uninstall entry's value NAME.
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' "$work/uninstall_key"; }
[ "$(value DisplayName)" = "図形の移動" ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ -n "$(value Publisher)" ] || fail "the uninstall entry has no Publisher"
[ "$(value DisplayIcon)" = 'C:\Program Files\zukei\zukei.exe,0' ] ||
  fail "DisplayIcon is '$(value DisplayIcon)'"
[ "$(value UninstallString)" = '"C:\Program Files\zukei\uninstall.exe"' ] ||
  fail "UninstallString is '$(value UninstallString)'"
[ "$(value QuietUninstallString)" = '"C:\Program Files\zukei\uninstall.exe" /S' ] ||
  fail "QuietUninstallString is '$(value QuietUninstallString)'"
figure_command=$(wine reg query 'HKLM\Software\Classes\zukei.figure\shell\open\command' /ve 2>/dev/null |
  tr -d '\r' | awk '/REG_SZ/ { sub(/^.*REG_SZ +/, ""); print }' || true)
[ "$figure_command" = '"C:\Program Files\zukei\zukei.exe" "%1"' ] ||
  fail "figure files open with '$figure_command'"
wine reg query 'HKLM\Software\Classes\.zukei' /ve 2>/dev/null | grep -q 'zukei\.figure' ||
  fail "the install did not register the extension .zukei"
note "installed: Program Files\\zukei, the Start-menu entry, the uninstall entry, .zukei"

note "the installed program"
wine 'C:\Program Files\zukei\zukei.exe' >"$work/program.log" 2>&1 &
app_pid=$!
opening=$(wine_window "図形の移動ver.mo") || fail "the opening screen did not appear"
# Check1 "　平　行　移　動" at 360, 1560 twips; "スタート" at 5040, 1560 twips.
click_in "$opening" 60 128
click_in "$opening" 390 180
translation=$(wine_window "平行移動ver.ra") || fail "スタート did not open the translation screen"
# In the editing state the triangle ABC shows, its side BC across (240, 445), and no image:
# nothing red across where the translation puts B'C' (580, 380).
wait_for_red "$translation" 240 445 "$work/editing.png" || fail "the triangle ABC did not appear"
red_across "$work/editing.png" 580 380 && fail "an image of the triangle shows before the translation"
# "平行移動（自動）" at 240, 1200 twips: 30 frames of 70 ms.
click_in "$translation" 92 92
wait_for_red "$translation" 580 380 "$work/translated.png" ||
  fail "the automatic translation drew no side B'C' of the image"
red_across "$work/translated.png" 240 445 || fail "the triangle ABC is gone after the translation"
if [ -n "$screenshot" ]; then
  # The last frame drawn, with the pointer out of the way.
  xdotool mousemove 1270 1010 sleep 2
  import -window "$translation" -strip -define png:compression-level=9 "$screenshot"
  note "screenshot: $screenshot"
fi
# G shows the grid, a choice the program keeps for the viewer in HKEY_CURRENT_USER.
click_in "$translation" 600 500 # an empty place: the window takes the keyboard
xdotool key g
grid=
for _ in $(seq 25); do
  grid=$(wine reg query 'HKCU\Software\zukei\zukei\view' /v grid 2>/dev/null |
    tr -d '\r' | awk '$1 == "grid" { print $3 }' || true)
  [ "$grid" = true ] && break
  sleep 0.2
done
[ "$grid" = true ] || fail "G kept no grid in HKCU\Software\zukei\zukei\view (got '$grid')"

# Ctrl+P: Windows' print dialog, or where Windows has no printer (wine here has none) a
# message that says so; either closes with Esc, and the picture commands go on working.
# visible_windows: how many windows wine shows.
visible_windows() { xdotool search --onlyvisible --name . 2>/dev/null | wc -l; }
before=$(visible_windows)
xdotool key ctrl+p
shown=
for _ in $(seq 150); do
  [ "$(visible_windows)" -gt "$before" ] && { shown=1; break; }
  sleep 0.1
done
[ -n "$shown" ] || fail "Ctrl+P showed neither the print dialog nor a message"
for _ in $(seq 10); do
  xdotool key Escape sleep 0.5
  [ "$(visible_windows)" -le "$before" ] && break
done
[ "$(visible_windows)" -le "$before" ] || fail "Esc did not close what Ctrl+P showed"
note "Ctrl+P: the print dialog or the message that there is no printer, closed with Esc"

# Ctrl+S: Windows' own save dialog offers the picture in the Pictures folder (the prefix's
# link to HOME), named for the screen and the time; Enter saves it as a PNG at twice the
# designed size of what it shows: the figure after the translation and a square of the grid
# round it, 1468 x 872, give or take three designed pixels for the labels' metrics (the whole
# canvas would be 1722 x 1120).
xdotool key ctrl+s
wine_window "図を保存" >/dev/null || fail "Ctrl+S opened no save dialog"
# The dialog takes the keyboard a moment after it shows: Enter again until the file is there.
saved=
for _ in $(seq 10); do
  xdotool key Return
  for _ in $(seq 10); do
    saved=$(find "$HOME" -maxdepth 1 -name '平行移動_*.png' -size +0 | head -n1)
    [ -n "$saved" ] && identify "$saved" >/dev/null 2>&1 && break 2
    saved=
    sleep 0.2
  done
done
[ -n "$saved" ] || fail "Enter in the save dialog wrote no picture into the Pictures folder"
size=$(identify -format '%wx%h' "$saved")
near() { [ "$1" -ge $(($2 - 6)) ] && [ "$1" -le $(($2 + 6)) ]; }
{ near "${size%x*}" 1468 && near "${size#*x}" 872; } 2>/dev/null ||
  fail "the saved picture is $size, not about 1468x872"
note "Ctrl+S: $(basename "$saved") saved through Windows' save dialog"

# wait_for_end WHAT: waits for the program to end after WHAT, which must give status 0.
wait_for_end() {
  local status=
  for _ in $(seq 150); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" && status=0 || status=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end after $1"
  app_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}
# "すべて閉じる" at 240, 2520 twips.
click_in "$translation" 40 176
wait_for_end すべて閉じる
note "the translation screen, the automatic translation, the grid kept in HKCU: ended with status 0"

# A school's default for every account, in HKEY_LOCAL_MACHINE: English.
wine reg add 'HKLM\Software\zukei\zukei' /v language /t REG_SZ /d en /f >/dev/null 2>&1 ||
  fail "reg add could not write the school's default"
wine 'C:\Program Files\zukei\zukei.exe' >"$work/program_en.log" 2>&1 &
app_pid=$!
opening=$(wine_window "Moving Shapes") ||
  fail "language=en in HKLM\Software\zukei\zukei did not give the English opening screen"
# "閉じる" (Close) at 5040, 4080 twips.
click_in "$opening" 392 280
wait_for_end "the opening screen's Close"
note "the school's default language from HKLM: the English opening screen"

# With no language chosen, an English Windows gets the English program.
wine reg delete 'HKLM\Software\zukei' /f >/dev/null 2>&1 || fail "reg delete could not remove the default"
localedef -i en_US -f UTF-8 "$work/locale/en_US.UTF-8" || fail "localedef could not make en_US.UTF-8"
prefix_idle
LANG=en_US.UTF-8 wine 'C:\Program Files\zukei\zukei.exe' >"$work/program_english.log" 2>&1 &
app_pid=$!
opening=$(wine_window "Moving Shapes") ||
  fail "an English Windows did not give the English opening screen"
# The window carries the program's icon, which the taskbar shows and wine hands to X: in its
# first size the red triangle in the lower left and the blue one in the upper right (wine's
# own icon for a program without one is a glass of red wine).
xprop -id "$opening" -f _NET_WM_ICON 32c _NET_WM_ICON |
  awk -F' = ' '{ split($2, v, ", "); w = v[1]; h = v[2]
    for (y = 0; y < h; ++y) for (x = 0; x < w; ++x) {
      p = v[3 + y * w + x]; a = int(p / 16777216) % 256
      r = int(p / 65536) % 256; g = int(p / 256) % 256; b = p % 256
      if (a > 200 && r > 180 && g < 120 && b < 120 && x < w / 2 && y >= h / 2) red++
      if (a > 200 && b > 180 && r < 120 && g < 160 && x >= w / 2 && y < h / 2) blue++ } }
    END { exit !(red >= 8 && blue >= 8) }' || fail "the opening screen does not carry the program's icon"
click_in "$opening" 392 280
wait_for_end "the opening screen's Close"
note "an English Windows: the English opening screen, with the program's icon"

note "a figure file opened as Explorer opens it (start, through the registered type)"
printf '%s\n' '{"format": "zukei-figure", "version": 1, "screen": "rotation",' \
  '"points": {"A": [6, 1], "B": [2, -4], "C": [9, -5], "O": [0, 0]}, "angle": 90}' \
  >"$work/lesson.zukei"
wine start /unix "$work/lesson.zukei" >"$work/figure.log" 2>&1 || fail "start could not open the figure file"
rotation=$(wine_window "回転移動ver.ta") ||
  fail "the figure file did not open the rotation screen"
# "すべて閉じる" at 240, 4200 twips.
click_in "$rotation" 60 288
prefix_idle
note "the figure file opened on the rotation screen"

note "silent removal: uninstall.exe /S"
wine 'C:\Program Files\zukei\uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
  fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder; every process of the
# prefix has ended when its wineserver has.
prefix_idle
[ ! -e "$programs" ] || fail "Program Files\\zukei is still there: $(ls "$programs")"
[ ! -e "$entry" ] || fail "the Start-menu entry 図形の移動 is still there"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
wine reg query 'HKLM\Software\Classes\.zukei' >/dev/null 2>&1 && fail ".zukei is still registered"
wine reg query 'HKLM\Software\Classes\zukei.figure' >/dev/null 2>&1 &&
  fail "the type zukei.figure is still registered"
prefix_idle
note "PASSED: installed, run and removed again"
