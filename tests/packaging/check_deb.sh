#!/usr/bin/env bash
# Builds the Debian package twice, from the same sources in two Release trees at different
# paths, and checks that both give the same file (a reproducible build) and that lintian finds
# nothing to say about it, pedantic remarks included.
#
# usage: check_deb.sh CMAKE CPACK SOURCE_DIR WORK_DIR LINTIAN
set -uo pipefail

cmake=$1 cpack=$2 source=$3 work=$4 lintian=$5

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# build TREE: configures, builds and packs a Release tree; prints the package's path.
build() {
    local tree=$work/$1
    "$cmake" -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || return 1
    "$cmake" --build "$tree" >/dev/null || return 1
    rm -f "$tree"/zukei_*.deb
    (cd "$tree" && "$cpack" -G DEB >/dev/null) || return 1
    ls "$tree"/zukei_*.deb
}

# The second tree sits deeper, so that a build path kept anywhere in the package would show.
first=$(build tree) || { echo "FAIL: the first package did not build" >&2; exit 1; }
second=$(build other/place/tree) || { echo "FAIL: the second package did not build" >&2; exit 1; }

a=$(sha256sum <"$first" | cut -d' ' -f1)
b=$(sha256sum <"$second" | cut -d' ' -f1)
echo "sha256 $a $first"
echo "sha256 $b $second"
if [ "$a" != "$b" ]; then
    fail "two builds of one commit give different packages"
    if command -v diffoscope >/dev/null; then
        diffoscope "$first" "$second" | head -n 60 >&2
    else
        diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -n 20 >&2
    fi
fi

if [ -z "$lintian" ] || [ ! -x "$lintian" ]; then
    fail "lintian not found (Debian package lintian)"
else
    out=$("$lintian" --fail-on error,warning,info,pedantic --info --pedantic "$first" 2>&1)
    rc=$?
    out=$(grep -v 'running with root privileges' <<<"$out")
    echo "lintian: rc=$rc${out:+
$out}"
    [ "$rc" -eq 0 ] || fail "lintian reports errors, warnings, information or pedantic remarks"
    # The hardening flags reach the binary: lintian names a missing one as information only.
    ! grep -q 'hardening-' <<<"$out" || fail "the binary lacks some of Debian's hardening"
fi

# The files of a plain install (check_install.sh) and the package's own: its changelog and
# its lintian override.
expected=$(printf '%s\n' usr/bin/zukei usr/share/applications/org.zukei.zukei.desktop \
    usr/share/icons/hicolor/scalable/apps/org.zukei.zukei.svg \
    usr/share/metainfo/org.zukei.zukei.metainfo.xml usr/share/mime/packages/org.zukei.zukei.xml \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-zukei.svg usr/share/doc/zukei/copyright \
    usr/share/doc/zukei/changelog.Debian.gz usr/share/man/man1/zukei.1.gz \
    usr/share/lintian/overrides/zukei | sort)
packed=$(dpkg-deb --fsys-tarfile "$first" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
if [ "$packed" != "$expected" ]; then
    fail "the package's files differ from the expected ones (< expected, > packed):"
    diff <(echo "$expected") <(echo "$packed") | sed 's/^/    /' >&2
fi

[ $failures -eq 0 ] || exit 1
echo "package $(basename "$first"): reproducible, lintian clean"
