#!/usr/bin/env bash
# The English translation against the sources: lupdate, run on the sources into a copy of
# translations/zukei_en.ts, finds no text that is new, unfinished, obsolete or vanished.
# usage: check_translations.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/zukei_en.ts" "$work/zukei_en.ts"
cd "$source"
"$lupdate" -locations none -I . app canvas picture figure window screen translation rotation reflection \
  -ts "$work/zukei_en.ts" >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
cat "$work/lupdate.log"
failures=0
grep -q '(0 new and' "$work/lupdate.log" || { echo "FAIL: texts in the sources that the translation lacks"; failures=1; }
for kind in unfinished obsolete vanished; do
  if grep -q "type=\"$kind\"" "$work/zukei_en.ts"; then
    echo "FAIL: $kind entries:"
    grep -B2 "type=\"$kind\"" "$work/zukei_en.ts" | grep '<source>' || true
    failures=1
  fi
done
# An entry whose text is only in the translation file would come back from lupdate as
# vanished or obsolete; the file itself must be as lupdate keeps it.
exit $failures
