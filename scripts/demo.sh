#!/usr/bin/env bash
# Lays out the demo installation under demo/ (database, "IB.ini", program folder) and
# starts the launcher there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$root/demo}
mkdir -p "$demo"
if [ ! -e "$demo/DATA.FDB" ]; then
  "$root/scripts/createdb" "$demo/DATA.FDB"
  echo "Demo database created: $demo/DATA.FDB"
fi
if [ -x "$build/launcher/Verevo" ]; then
  exec "$build/launcher/Verevo"
fi
echo "The launcher is not built yet; the demo database is ready at $demo/DATA.FDB"
