#!/usr/bin/env bash
# Checks that every C++ file under src tests tools bench fuzz is formatted with the repository's .clang-format;
# lists the files that are not and exits 1. With --fix, formats them in place.
# The layout depends on clang-format's version: the tree is formatted with Debian 12's clang-format (14).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "format-check: $CLANG_FORMAT not found (scripts/setup.sh installs it)" >&2
  exit 2
fi

cd "$ROOT"
mapfile -d '' files < <(find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$fix" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$CLANG_FORMAT" -i --style=file
  exit 0
fi

# One line per file whose formatted text differs from what is on disk.
unformatted="$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  '"$0" --style=file --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$CLANG_FORMAT" | sort)"
if [ -n "$unformatted" ]; then
  echo "Not formatted with .clang-format ($(echo "$unformatted" | wc -l) files; scripts/format-check.sh --fix formats them):"
  echo "$unformatted" | sed 's/^/  /'
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
