#!/usr/bin/env bash
# Installs what is missing, builds, creates a demo database when there is none and
# starts the launcher on it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
BUILD_TESTS=OFF "$root/scripts/build.sh" -DCLUB_BUILD_TESTS=OFF -DCLUB_BUILD_BENCH=OFF
"$root/scripts/demo.sh"
