#!/usr/bin/env bash
# soak_ci.sh SOAK SERVER_SH: a short soak (4 desks, 20 s, 3 kills, one server restart, one server
# crash with SIGKILL) against a Firebird server of its own on a free loopback port, in a temporary
# folder; the server is stopped at the end whatever happened. A server that cannot start fails
# the test. Longer runs: SOAK_DESKS, SOAK_SECONDS, SOAK_KILLS.
set -euo pipefail
soak=$1
server_sh=$2
. "$(dirname "$server_sh")/server-free-port.sh"
work=$(server_work_dir soak)
export CLUB_SERVER_DIR="$work/server"
cleanup() {
  local status=$?
  # A failed run shows what the server said.
  if [ "$status" -ne 0 ] && [ -f "$CLUB_SERVER_DIR/server.log" ]; then
    echo "--- the end of the server's log:" >&2
    tail -n 30 "$CLUB_SERVER_DIR/server.log" >&2
  fi
  "$server_sh" stop > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
start_on_free_port "$work"
"$soak" --database "localhost/$CLUB_SERVER_PORT:$CLUB_SERVER_DIR/data/CLUB.FDB" --user CLUB \
  --password-file "$CLUB_SERVER_DIR/password" --desks "${SOAK_DESKS:-4}" --seconds "${SOAK_SECONDS:-20}" \
  --kills "${SOAK_KILLS:-3}" --server-script "$server_sh" --log-dir "$work/logs"
