#!/usr/bin/env bash
# Installs a build tree into a throw-away prefix and checks that a desktop finds the program
# there: the binary, its desktop entry, its icon and its AppStream metadata, each valid and all
# naming one another consistently. Needs no root and writes only under the prefix.
#
# usage: check_install.sh CMAKE BUILD_DIR PREFIX VERSION DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -uo pipefail

cmake=$1 build=$2 prefix=$3 version=$4 desktop_file_validate=$5 appstreamcli=$6
app_id=org.zukei.zukei

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$prefix"
# A DESTDIR from the caller's environment would send the files somewhere else entirely.
if ! env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix"; then
    echo "FAIL: cmake --install $build did not succeed (is the tree built?)" >&2
    exit 1
fi

desktop=share/applications/$app_id.desktop
icon=share/icons/hicolor/scalable/apps/$app_id.svg
metainfo=share/metainfo/$app_id.metainfo.xml
mime=share/mime/packages/$app_id.xml
mime_icon=share/icons/hicolor/scalable/mimetypes/application-x-zukei.svg

# Exactly these files, so that nothing from the build (libraries, test programs) slips into the
# package and nothing the desktop needs goes missing. The Debian package's changelog and its
# lintian override are the package's own (check_deb.sh): a plain install leaves them out.
expected=$(printf '%s\n' bin/zukei "$desktop" "$icon" "$metainfo" "$mime" "$mime_icon" \
    share/doc/zukei/copyright \
    share/man/man1/zukei.1.gz | sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
    fail "installed files differ from the expected ones (< expected, > installed):"
    diff <(echo "$expected") <(echo "$installed") | sed 's/^/    /' >&2
fi

[ -x "$prefix/bin/zukei" ] || fail "bin/zukei is not an executable file"
# The program needs only system libraries; a search path of its own would only let a stray
# library beside it shadow them.
if readelf -d "$prefix/bin/zukei" | grep -q '(R\(UN\)\?PATH)'; then
    fail "bin/zukei carries a library search path: $(readelf -d "$prefix/bin/zukei" | grep PATH)"
fi

# The value of KEY in the [Desktop Entry] group (the only group of the file).
entry() {
    sed -n "s/^$1=//p" "$prefix/$desktop"
}

if [ -f "$prefix/$desktop" ]; then
    if [ -z "$desktop_file_validate" ] || [ ! -x "$desktop_file_validate" ]; then
        fail "desktop-file-validate not found (Debian package desktop-file-utils)"
    else
        out=$("$desktop_file_validate" "$prefix/$desktop" 2>&1)
        rc=$?
        echo "desktop-file-validate: rc=$rc${out:+
$out}"
        [ $rc -eq 0 ] || fail "desktop-file-validate reports errors"
        ! grep -q 'warning:' <<<"$out" || fail "desktop-file-validate reports warnings"
    fi

    exec_line=$(entry Exec)
    [ -x "$prefix/bin/${exec_line%% *}" ] ||
        fail "Exec=$exec_line does not start the installed bin/zukei"
    [ "$(entry Icon)" = "$app_id" ] || fail "Icon=$(entry Icon) is not $app_id"
    [ "$(entry 'Name\[ja\]')" = "図形の移動" ] || fail "Name[ja]=$(entry 'Name\[ja\]')"
    [ -n "$(entry Name)" ] || fail "no untranslated Name"
    [ -n "$(entry Comment)" ] && [ -n "$(entry 'Comment\[ja\]')" ] ||
        fail "Comment or Comment[ja] missing"
    [ "$(entry Terminal)" = false ] || fail "Terminal=$(entry Terminal)"
    for category in Education Math; do
        case ";$(entry Categories)" in
            *";$category;"*) ;;
            *) fail "Categories=$(entry Categories) lacks $category" ;;
        esac
    done
fi

if [ -f "$prefix/$icon" ]; then
    grep -q '<svg[ >]' "$prefix/$icon" || fail "$icon holds no SVG element"
fi

# Figure files: the entry opens the type the package registers, and the shared MIME database
# (Debian shared-mime-info) takes the package and knows a .zukei file by its name.
case ";$(entry MimeType)" in
    *";application/x-zukei;"*) ;;
    *) fail "MimeType=$(entry MimeType) lacks application/x-zukei" ;;
esac
case "$(entry Exec)" in
    *" %f"*) ;;
    *) fail "Exec=$(entry Exec) is not given the file to open (%f)" ;;
esac
if [ -f "$prefix/$mime" ]; then
    if ! command -v update-mime-database >/dev/null; then
        fail "update-mime-database not found (Debian package shared-mime-info)"
    else
        mime_copy=$(mktemp -d)
        mkdir -p "$mime_copy/mime/packages"
        cp "$prefix/$mime" "$mime_copy/mime/packages/"
        out=$(XDG_DATA_DIRS=$mime_copy update-mime-database "$mime_copy/mime" 2>&1)
        rc=$?
        [ $rc -eq 0 ] && [ -z "$out" ] || fail "update-mime-database: rc=$rc $out"
        [ -f "$mime_copy/mime/application/x-zukei.xml" ] ||
            fail "the MIME database has no application/x-zukei after taking $mime"
        grep -q 'glob pattern="\*\.zukei"' "$mime_copy/mime/application/x-zukei.xml" ||
            fail "application/x-zukei is not known by the name *.zukei"
        rm -rf "$mime_copy"
    fi
fi
[ -f "$prefix/$mime_icon" ] && ! grep -q '<svg[ >]' "$prefix/$mime_icon" &&
    fail "$mime_icon holds no SVG element"

if [ -f "$prefix/$metainfo" ]; then
    if [ -z "$appstreamcli" ] || [ ! -x "$appstreamcli" ]; then
        fail "appstreamcli not found (Debian package appstream)"
    else
        out=$("$appstreamcli" validate --pedantic --no-net --no-color "$prefix/$metainfo" 2>&1)
        rc=$?
        echo "appstreamcli validate --no-net: rc=$rc
$out"
        [ $rc -eq 0 ] || fail "appstreamcli validate reports errors or warnings"
        # --pedantic remarks (P:) and information (I:) leave the status at 0.
        ! grep -qE '^[EWIP]: ' <<<"$out" || fail "appstreamcli validate --pedantic has remarks"
    fi

    # The text of the first ELEMENT (written with its attributes) in the metainfo file.
    tag() {
        sed -n "s|.*<$1>\([^<]*\)</.*|\1|p" "$prefix/$metainfo" | head -n 1
    }
    [ "$(tag id)" = "$app_id" ] || fail "metainfo id is '$(tag id)'"
    [ "$(tag 'launchable type="desktop-id"')" = "$app_id.desktop" ] ||
        fail "metainfo launchable is '$(tag 'launchable type="desktop-id"')'"
    [ "$(tag binary)" = zukei ] || fail "metainfo provides binary '$(tag binary)'"
    [ "$(tag mediatype)" = application/x-zukei ] ||
        fail "metainfo provides media type '$(tag mediatype)'"
    # Releases are listed newest first; the newest is the version being built.
    newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$prefix/$metainfo" | head -n 1)
    [ "$newest" = "$version" ] ||
        fail "newest release in the metainfo is '$newest', the project is at $version"
fi

# The project has no web site: no metadata may point at an address it does not own.
for file in "$desktop" "$metainfo"; do
    [ -f "$prefix/$file" ] || continue
    if grep -nE 'https?://|www\.|zukei\.org' "$prefix/$file" >&2; then
        fail "$file points at a web address"
    fi
done
for file in share/man/man1/zukei.1.gz; do
    [ -f "$prefix/$file" ] || continue
    gzip -t "$prefix/$file" || fail "$file is not a gzip file"
    if zcat "$prefix/$file" | grep -nE 'https?://|zukei\.org' >&2; then
        fail "$file points at a web address"
    fi
done
if [ -f "$prefix/share/man/man1/zukei.1.gz" ]; then
    for word in -help -version Tab; do
        zcat "$prefix/share/man/man1/zukei.1.gz" | grep -q -- "$word" ||
            fail "the manual page does not mention $word"
    done
fi

# The uninstall target's script takes every file back out, and every folder the install made:
# here the prefix itself, which was not there before.
if ! "$cmake" -P "$build/packaging/uninstall.cmake" >/dev/null; then
    fail "the uninstall script did not succeed"
fi
if [ -e "$prefix" ]; then
    fail "after uninstalling, left in the prefix: $(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ')"
fi

# Into a prefix that has folders of its own: an empty one and one holding another program's
# file among those the install puts files in. Uninstalling leaves both as they were, and takes
# the folders the install made (bin, share/metainfo, share/doc/zukei ...).
rm -rf "$prefix"
mkdir -p "$prefix/share/man/man1" "$prefix/share/applications" "$prefix/share/doc"
echo '[Desktop Entry]' >"$prefix/share/applications/other.desktop"
before=$(cd "$prefix" && find . | sort)
if ! env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" >/dev/null; then
    fail "the second cmake --install did not succeed"
elif ! "$cmake" -P "$build/packaging/uninstall.cmake" >/dev/null; then
    fail "the second uninstall did not succeed"
else
    after=$(cd "$prefix" && find . | sort)
    if [ "$after" != "$before" ]; then
        fail "uninstalling from a prefix with folders of its own leaves it changed (< before, > after):"
        diff <(echo "$before") <(echo "$after") | sed 's/^/    /' >&2
    fi
fi
rm -rf "$prefix"

[ $failures -eq 0 ] || exit 1
echo "installed into $prefix: all checks passed"
