#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest against embedded
# Firebird databases in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
# Tests on, whatever an earlier build left in the CMake cache; the flags are those ./run.sh
# builds with, so after it only the tests and benchmarks are compiled.
"$root/scripts/build.sh" -DCLUB_BUILD_TESTS=ON -DCLUB_BUILD_BENCH=ON
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d "${TMPDIR:-/tmp}/club-tests-XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
export QT_QPA_PLATFORM=offscreen
# One template database per run; every test copies it.
# Test copies need not wait for the disk after every commit.
CREATEDB_WRITES=async "$root/scripts/createdb" "$work/template.fdb"
export CLUB_TEST_TEMPLATE="$work/template.fdb"
cd "$build"
# One test more than there are processors: a test waits part of the time on its database file
# and its windows, and on two cores a third keeps both busy.
ctest --no-tests=error --output-on-failure -j "${JOBS:-$(( $(nproc) + 1 ))}" --timeout 600
