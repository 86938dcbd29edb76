#!/usr/bin/env bash
# Checks that every C++ source in the tree (build trees left out) follows .clang-format.
# Prints each place that does not and exits non-zero if there is one; changes nothing.
# Usage: tools/check_format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format}
status=0
while IFS= read -r -d '' file; do
  "$clang_format" --dry-run -Werror "$file" || status=1
done < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit "$status"
