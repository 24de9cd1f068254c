#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the root .clang-format; with --fix, formats them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
# In batches on every core: one clang-format over the whole tree takes most of a minute.
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 25 -P "$(nproc)" clang-format -i
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 25 -P "$(nproc)" clang-format --dry-run --Werror
fi
