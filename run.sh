#!/usr/bin/env bash
# Installs what is missing, builds the programs, creates a demo database when there is
# none and starts the launcher on it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
# Only the programs are built; the tests and benchmarks stay configured for ./test.sh.
TARGETS="Verevo VerevoDemoSetup Kelvora Zovoza Vaduv club_firebird_root" "$root/scripts/build.sh"
"$root/scripts/demo.sh"
