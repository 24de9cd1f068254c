#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): every target, or only those named in
# $TARGETS (space separated; a target this tree does not have yet is skipped).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "$@" >/dev/null
if [ -z "${TARGETS:-}" ]; then
  cmake --build "$build" -j "$jobs"
  exit 0
fi
known=$(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_.-]*\): .*/\1/p')
wanted=()
for t in $TARGETS; do
  if grep -qx -- "$t" <<<"$known"; then wanted+=("$t"); fi
done
cmake --build "$build" -j "$jobs" --target "${wanted[@]}"
