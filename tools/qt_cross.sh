#!/usr/bin/env bash
# Qt 6.4.2 for the browser (WebAssembly) and for Windows (cross-built with mingw-w64), both
# static, built from Debian's qt6-base source with Debian's patches, with Qt SVG from the
# shared third-party folder beside the clone (../shared/third_party, or ZUKEI_THIRD_PARTY) and
# Qt's Japanese texts from Debian. Each is built once per machine into a cache
# outside the clone; later runs find its stamp and only say where it is.
#
# usage: tools/qt_cross.sh wasm|windows         prints the Qt prefix, building it first if needed
#        tools/qt_cross.sh --env wasm|windows   prints shell exports for building against it:
#                                               ZUKEI_QT_PREFIX and what the target's tools need
#
# The cache, ${ZUKEI_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zukei/qt}:
#   6.4.2-wasm/  6.4.2-windows/  the prefixes; each has zukei-qt.stamp once it is complete,
#                                the build's times in zukei-qt.times
#   logs/6.4.2-TARGET.log        the last build's whole output
#   downloads/                   Debian's source package and the private apt state that got it
#   src/                         that source, unpacked with Debian's patches applied
#   emsdk/                       the emsdk layout Qt's wasm toolchain looks for, over Debian's
#                                emscripten
#   build/                       build trees while a build runs
#   locks/                       one lock per target and one for the source
# ZUKEI_QT_JOBS sets the number of parallel jobs (all cores by default).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
qt_version=6.4.2
third_party=${ZUKEI_THIRD_PARTY:-$repo/../shared/third_party}
qtsvg_tarball=$third_party/qtsvg-everywhere-src-$qt_version.tar.xz
qtsvg_sha256=b7f5c33044bc14926e9d7f3de46591e84ea943bb937592a5258fdfbd7f392cc6
qt_translations=/usr/share/qt6/translations

# Debian packages, by what needs them.
common_packages=(cmake ninja-build dpkg-dev xz-utils debian-archive-keyring
                 qt6-base-dev qt6-translations-l10n)
wasm_packages=(emscripten)
windows_packages=(g++-mingw-w64-x86-64-posix)

say() { echo "qt_cross: $*" >&2; }
die() {
  say "$*"
  exit 1
}

usage() {
  echo "usage: tools/qt_cross.sh [--env] wasm|windows" >&2
  exit 2
}

# install_packages PACKAGE...: installs those of the packages that are missing. The lists of
# a machine that has never fetched them are fetched first.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    say "missing Debian packages; install them with:"
    say "  sudo apt-get install --no-install-recommends ${missing[*]}"
    exit 1
  fi
  say "installing ${missing[*]}"
  local install=(apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends)
  export DEBIAN_FRONTEND=noninteractive
  "${install[@]}" "${missing[@]}" >&2 ||
    { apt-get -o DPkg::Lock::Timeout=600 update -q >&2 && "${install[@]}" "${missing[@]}" >&2; }
}

# seconds_of TIME...: adds up times as `times` prints them (1m2.500s).
seconds_of() {
  awk '{ for (i = 1; i <= NF; ++i) { split($i, t, "m"); s += t[1] * 60 + t[2] } }
       END { printf "%.0f", s }' <<<"$*"
}

# cpu_so_far: sets cpu_seconds to the processor seconds (user and system) of every finished
# child of this shell so far. Called as it is, not in $(...), whose subshell has children of
# its own.
cpu_so_far() {
  times >"$times_file.now"
  cpu_seconds=$(seconds_of "$(sed -n 2p "$times_file.now")")
}

# step NAME COMMAND...: runs one step of the build, its output to the log, and notes its wall
# and processor time. A step that builds shows its progress on the terminal as it goes.
step() {
  local name=$1
  shift
  local start=$SECONDS start_cpu
  cpu_so_far
  start_cpu=$cpu_seconds
  say "$target: $name (log: $log)"
  echo "=== $name: $*" >>"$log"
  local status=0
  "$@" 2>&1 | progress "$name" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$log" >&2
    die "$target: $name failed; the whole output is in $log"
  fi
  cpu_so_far
  local wall=$((SECONDS - start)) used=$((cpu_seconds - start_cpu))
  printf '%-24s %5d s wall %6d s cpu\n' "$name" "$wall" "$used" >>"$times_file"
  echo "=== $name: done in $wall s ($used s of processor time)" >>"$log"
}

# progress NAME: copies its input to the log and shows how far ninja is, on one line that it
# rewrites on a terminal and as a line every tenth of the way elsewhere.
progress() {
  local tty=0
  [ -t 2 ] && tty=1
  awk -v logfile="$log" -v name="$target: $1" -v tty="$tty" '
    { print >> logfile; fflush(logfile) }
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      pct = int(100 * n[1] / n[2])
      if (tty) { printf "\r  %s %3d%% (%d/%d)", name, pct, n[1], n[2] > "/dev/stderr"; shown = 1 }
      else if (pct >= last + 10) { printf "  %s %d%%\n", name, pct > "/dev/stderr"; last = pct }
    }
    END { if (shown) printf "\n" > "/dev/stderr" }'
}

# with_lock FILE COMMAND...: runs the command holding FILE's lock, waiting for another run
# that holds it.
with_lock() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  (
    exec 9>"$file"
    if ! flock -n 9; then
      say "waiting for another run that holds $file"
      flock 9
    fi
    "$@"
  )
}

# apt_private ARG...: apt-get with a source list of its own and its own lists and cache in the
# cache, so that the system's apt configuration stays as it is.
apt_private() {
  local apt=$root/downloads/apt
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  # apt's download sandbox user cannot write into a root's home.
  [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
  apt-get "${options[@]}" "$@"
}

# write_source_list: Debian 12's source archives, at the mirrors the system's own apt sources
# name for bookworm and bookworm-security.
write_source_list() {
  local apt=$root/downloads/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  # shellcheck disable=SC2016 # $(...) here is apt's format, not the shell's.
  apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
    sort -u |
    awk '$2 == "bookworm" || $2 == "bookworm-security" {
           print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " main"
         }' >"$apt/sources.list.new"
  [ -s "$apt/sources.list.new" ] ||
    die "the system's apt sources name no Debian 12 (bookworm) archive to fetch qt6-base's source from"
  mv "$apt/sources.list.new" "$apt/sources.list"
}

# newest_dsc: the newest qt6-base source package downloaded so far, if any.
newest_dsc() {
  [ -d "$root/downloads/qt6-base" ] || return 0
  find "$root/downloads/qt6-base" -maxdepth 1 -name "qt6-base_$qt_version+*.dsc" | sort -V | tail -n 1
}

# fetch_source: downloads Debian's qt6-base source once and unpacks it with its patches, and
# writes the folder's path into src/current. Each stage goes to a temporary folder first, so
# that an interrupted one is redone.
fetch_source() {
  local downloads=$root/downloads/qt6-base dsc
  dsc=$(newest_dsc)
  if [ -z "$dsc" ]; then
    write_source_list
    apt_private update -q >>"$log" 2>&1 || die "cannot read the Debian source lists (see $log)"
    rm -rf "$downloads.part"
    mkdir -p "$downloads.part"
    (cd "$downloads.part" && apt_private source --download-only qt6-base) >>"$log" 2>&1 ||
      die "cannot download qt6-base's source (see $log)"
    compgen -G "$downloads.part/qt6-base_$qt_version+*.dsc" >/dev/null ||
      die "Debian's qt6-base source is not Qt $qt_version (see $log)"
    # The .dsc last: it is what marks the download complete.
    mkdir -p "$downloads"
    mv "$downloads.part"/*.tar.* "$downloads"/
    mv "$downloads.part"/*.dsc "$downloads"/
    rmdir "$downloads.part"
    dsc=$(newest_dsc)
  fi
  local debian_version
  debian_version=$(sed -n 's/^Version: //p' "$dsc")
  local src=$root/src/qt6-base-$debian_version
  if [ ! -d "$src" ]; then
    say "unpacking qt6-base $debian_version"
    rm -rf "$src.part"
    mkdir -p "$root/src"
    dpkg-source --no-copy -x "$dsc" "$src.part" >>"$log" 2>&1 || die "cannot unpack $dsc (see $log)"
    mv "$src.part" "$src"
  fi
  echo "$src" >"$root/src/current"
}

# make_emsdk: Qt's wasm toolchain finds emscripten through an emsdk: $EMSDK/.emscripten names
# the emscripten folder inside it, which has emcc and cmake/Modules/Platform/Emscripten.cmake.
# This one is Debian's emscripten seen through links.
make_emsdk() {
  local emsdk=$root/emsdk
  [ -x "$emsdk/upstream/emscripten/emcc" ] && return 0
  rm -rf "$emsdk.part"
  mkdir -p "$emsdk.part/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk.part/.emscripten"
  local entry
  for entry in /usr/share/emscripten/* /usr/bin/em*; do
    ln -sfn "$entry" "$emsdk.part/upstream/emscripten/$(basename "$entry")"
  done
  rm -rf "$emsdk"
  mv "$emsdk.part" "$emsdk"
}

# target_environment: what the target's tools need, a NAME=value a line. Qt's wasm CMake
# files look for emscripten through EMSDK, when Qt is built and when it is used. Debian's
# emscripten runs its JavaScript tools with node, which looks for their modules in Debian's
# folder only when told.
target_environment() {
  case $target in
    wasm)
      echo "EMSDK=$root/emsdk"
      echo "NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
      ;;
  esac
}

# The configure options. Only qtbase's Core, Gui, Widgets, Print Support and Test are built,
# with the bundled libraries; modules and features the program does not use are left out to
# keep the build short: no libjpeg, GIF or ICO (the program reads and writes PNG only), no
# graphics view (nor so the print preview, which needs it), no ODF or Markdown in rich text,
# and none of the widgets and dialogs that neither the program nor the file and print dialogs
# it opens are made of.
configure_options() {
  local host_cmake
  host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
  options=(-prefix "$prefix" -release -static -nomake examples -nomake tests
           -qt-host-path /usr
           -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent -no-dbus
           -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -no-zstd
           -no-feature-vulkan -no-feature-graphicsview -no-feature-textodfwriter
           -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
           -no-feature-gif -no-feature-ico -no-feature-movie -no-feature-systemtrayicon
           -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbox -no-feature-lcdnumber
           -no-feature-dial -no-feature-splashscreen -no-feature-wizard
           -no-feature-commandlinkbutton -no-feature-keysequenceedit -no-feature-fontcombobox
           -no-feature-fontdialog -no-feature-colordialog)
  # Qt 6.4's Windows style includes QInputDialog whatever the features say: there it stays.
  [ "$target" = wasm ] && options+=(-no-feature-inputdialog)
  options+=(-no-feature-errormessage -no-feature-progressdialog -no-feature-syntaxhighlighter
            -no-feature-textbrowser -no-feature-columnview -no-feature-datawidgetmapper
            -no-feature-undoview -no-feature-tablewidget -no-feature-listwidget
            -no-feature-treewidget)
  case $target in
    wasm)
      # One thread: a threaded build needs the page served cross-origin isolated. Qt 6.4
      # draws its windows in the browser with WebGL, so OpenGL stays.
      options+=(-platform wasm-emscripten -no-feature-thread)
      ;;
    windows)
      # The C and C++ runtimes linked in, so that the program needs no mingw DLL beside it.
      # Debian's source has no wintab (tablets), and the program draws without OpenGL.
      # Direct2D stays: without it Qt 6.4 leaves out the DirectWrite font database that its
      # Windows platform plugin still calls. Direct2D 1.1 goes: it only makes the direct2d
      # platform plugin, a second copy of the Windows one that the program never loads.
      options+=(-xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
                -static-runtime -no-opengl -no-feature-tabletevent -no-feature-direct2d1_1)
      ;;
  esac
  options+=(-- "-DQT_HOST_PATH_CMAKE_DIR=$host_cmake")
  [ "$target" = windows ] && options+=("-DCMAKE_TOOLCHAIN_FILE=$prefix/share/zukei/mingw-w64-posix.cmake")
  return 0
}

# compiler_version: the cross compiler's version; a Qt built by another is rebuilt.
compiler_version() {
  case $target in
    wasm) emcc --version | head -n 1 ;;
    windows) x86_64-w64-mingw32-g++-posix --version | head -n 1 ;;
  esac
}

# recipe: what the build depends on. A prefix whose stamp says otherwise is built again.
recipe() {
  echo "Qt $qt_version for $target"
  echo "configure ${options[*]}"
  echo "compiler $(compiler_version)"
  echo "Qt SVG $qtsvg_sha256"
  [ "$target" = windows ] && echo "toolchain $(sha256sum <"$repo/cmake/mingw-w64-posix.cmake" | cut -d' ' -f1)"
  return 0
}

# build_qt: builds and installs qtbase and Qt SVG into the prefix and stamps it; called with
# the target's lock held.
build_qt() {
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    return 0
  fi
  local build=$root/build/$qt_version-$target
  # Whatever an earlier, unfinished or different build left goes first.
  rm -rf "$prefix" "$build"
  mkdir -p "$prefix" "$build/qtbase" "$build/qtsvg" "$root/logs"
  : >"$log"
  times_file=$build/times
  : >"$times_file"
  say "$target: building Qt $qt_version with $jobs jobs; this takes a while, once"

  with_lock "$root/locks/source.lock" fetch_source
  local qtbase_src
  qtbase_src=$(cat "$root/src/current")

  if [ "$target" = windows ]; then
    mkdir -p "$prefix/share/zukei"
    cp "$repo/cmake/mingw-w64-posix.cmake" "$prefix/share/zukei/"
  fi
  [ "$target" = wasm ] && make_emsdk

  echo "$qtsvg_sha256  $qtsvg_tarball" | sha256sum --check --quiet ||
    die "$qtsvg_tarball is not the Qt SVG $qt_version it should be"
  tar -xJf "$qtsvg_tarball" -C "$build"

  (cd "$build/qtbase" && step "configure qtbase" "$qtbase_src/configure" "${options[@]}")
  step "build qtbase" cmake --build "$build/qtbase" --parallel "$jobs"
  step "install qtbase" cmake --install "$build/qtbase"
  (cd "$build/qtsvg" &&
    step "configure qtsvg" "$prefix/bin/qt-configure-module" "$build/qtsvg-everywhere-src-$qt_version")
  step "build qtsvg" cmake --build "$build/qtsvg" --parallel "$jobs"
  step "install qtsvg" cmake --install "$build/qtsvg"

  # Qt's own texts in Japanese (its dialogs' buttons), where QLibraryInfo looks for them.
  mkdir -p "$prefix/translations"
  cp "$qt_translations/qtbase_ja.qm" "$prefix/translations/"

  {
    echo "Qt $qt_version for $target from Debian's ${qtbase_src##*/}, $jobs jobs on $(nproc) cores, $(date -u +%FT%TZ)"
    cat "$times_file"
    awk '{ wall += $(NF - 5); cpu += $(NF - 2) } END { printf "%-24s %5d s wall %6d s cpu\n", "all", wall, cpu }' "$times_file"
  } >"$prefix/zukei-qt.times"
  rm -rf "$build"
  echo "$recipe" >"$stamp.part"
  mv "$stamp.part" "$stamp"
  say "$target: Qt $qt_version is in $prefix"
}

env_mode=0
if [ "${1:-}" = --env ]; then
  env_mode=1
  shift
fi
[ $# -eq 1 ] || usage
target=$1
case $target in
  wasm) install_packages "${common_packages[@]}" "${wasm_packages[@]}" ;;
  windows) install_packages "${common_packages[@]}" "${windows_packages[@]}" ;;
  *) usage ;;
esac

root=${ZUKEI_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zukei/qt}
prefix=$root/$qt_version-$target
stamp=$prefix/zukei-qt.stamp
log=$root/logs/$qt_version-$target.log
jobs=${ZUKEI_QT_JOBS:-$(nproc)}
configure_options
mapfile -t environment < <(target_environment)
for setting in "${environment[@]}"; do
  export "${setting?}"
done
recipe=$(recipe)

if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$recipe" ]; then
  with_lock "$root/locks/$qt_version-$target.lock" build_qt
fi

if [ "$env_mode" -eq 1 ]; then
  printf 'export ZUKEI_QT_PREFIX=%q\n' "$prefix"
  for setting in "${environment[@]}"; do
    printf 'export %s=%q\n' "${setting%%=*}" "${setting#*=}"
  done
else
  echo "$prefix"
fi
