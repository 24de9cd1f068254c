#!/usr/bin/env bash
# Lays out the demo installation under demo/ and starts the launcher there:
#   demo/Verevo, demo/IB.ini, demo/Zip/      the launcher's root folder
#   demo/Demo/Kelvora, Zovoza, Vaduv         the programs of the section "Demo"
#   demo/Demo/libclub_camera.so              the front desk's camera module, beside it
#   demo/DATA.FDB                            the database of that section
# "IB.ini" is written once (edit it freely afterwards); the programs and their modules are
# copied from the build at every run, so the demo always runs what was built last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$root/demo}
section=Demo
# The installation's default settings: the database password and the master operator code.
# They go to the set-up program alone, never into the environment of the programs started.
db_password=${CLUB_DEMO_DB_PASSWORD:-quillrest}
master_code=${CLUB_DEMO_MASTER_CODE-482730}
unset CLUB_DEMO_DB_PASSWORD CLUB_DEMO_MASTER_CODE
# Demo operators and their codes.
operators=("Kovács Anna=1111" "Nagy Béla=2222" "Szabó Csilla=3333")

mkdir -p "$demo/$section"
# The programs' Firebird root folder (our firebird.conf): the launcher finds it beside
# itself, the programs of the section one folder up.
"$root/scripts/fbroot" "$demo/firebird"
# A demo database made by earlier scripts is brought up to date in place, its rows kept, as a
# club's is (scripts/upgradedb: a backup beside it first; nothing is done when it is up to date).
if [ -e "$demo/DATA.FDB" ]; then
  "$root/scripts/upgradedb" "$demo/DATA.FDB"
fi
# The list of scripts earlier demos kept beside the database: the database's own record replaces it.
rm -f "$demo/DATA.FDB.scripts"
if [ ! -e "$demo/DATA.FDB" ]; then
  sample=$root/database/demo
  CREATEDB_EXTRA="$sample/demo_data.sql $sample/demo_shop.sql $sample/demo_year.sql $sample/demo_queries.sql" \
    "$root/scripts/createdb" "$demo/DATA.FDB"
  echo "Demo database created: $demo/DATA.FDB"
fi

if [ ! -x "$build/launcher/Verevo" ] || [ ! -x "$build/launcher/VerevoDemoSetup" ]; then
  echo "The launcher is not built yet; the demo database is ready at $demo/DATA.FDB"
  exit 0
fi

# A copy, not a link: the launcher finds "IB.ini" and its sections next to its own file.
# Copied beside the target and renamed over it, so a running copy is never overwritten.
place() {
  cp -f "$1" "$2.new"
  chmod 0755 "$2.new"
  mv -f "$2.new" "$2"
}
place "$build/launcher/Verevo" "$demo/Verevo"
for program in Kelvora Zovoza Vaduv; do
  built=$(find "$build" -maxdepth 3 -type f -name "$program" -perm -u+x -print -quit 2>/dev/null || true)
  if [ -z "$built" ]; then continue; fi
  place "$built" "$demo/$section/$program"
  # A program loads its modules from its own folder: they go beside it, as the build has them.
  for module in "$(dirname "$built")"/libclub_*.so; do
    if [ -e "$module" ]; then place "$module" "$demo/$section/$(basename "$module")"; fi
  done
done

CLUB_DEMO_DB_PASSWORD=$db_password CLUB_DEMO_MASTER_CODE=$master_code \
  "$build/launcher/VerevoDemoSetup" "$demo" "$demo/DATA.FDB" "$section" "${operators[@]}"

echo "Demo operators (name / code):"
for o in "${operators[@]}"; do echo "  ${o%%=*} / ${o#*=}"; done
if [ ! -x "$demo/$section/Kelvora" ]; then
  echo "Kelvora is not built yet: after the log-in the launcher reports that it cannot start it."
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to show the launcher on; start it later with: (cd \"$demo\" && ./Verevo)"
  exit 0
fi
cd "$demo"
exec "$demo/Verevo"
