#!/usr/bin/env bash
# Installs what is missing, builds the programs and the library, lays out the demo (its database made,
# or brought up to date) and starts the launcher on it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
# The programs and the frame coder library are built; the tests and benchmarks stay configured for ./test.sh.
TARGETS="Verevo VerevoDemoSetup Kelvora Zovoza Vaduv QovLib club_firebird_root" "$root/scripts/build.sh"
"$root/scripts/demo.sh"
