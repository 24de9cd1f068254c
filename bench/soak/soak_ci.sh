#!/usr/bin/env bash
# soak_ci.sh SOAK SERVER_SH: a short soak (4 desks, 20 s, 3 kills, one server restart) against a
# Firebird server of its own on a free loopback port, in a temporary folder; the server is
# stopped at the end whatever happened. A server that cannot start fails the test.
set -euo pipefail
soak=$1
server_sh=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/soak-XXXXXX")
# The server runs as a user of its own when started by root: it must reach its folder.
chmod 711 "$work"
export CLUB_SERVER_DIR="$work/server"
cleanup() {
  "$server_sh" stop > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}
started=
for _ in 1 2 3; do
  CLUB_SERVER_PORT=$(free_port)
  export CLUB_SERVER_PORT
  if "$server_sh" start > "$work/start.out" 2>&1; then started=1; break; fi
done
if [ -z "$started" ]; then
  echo "soak: the Firebird server could not be started:" >&2
  cat "$work/start.out" >&2
  exit 1
fi
"$soak" --database "localhost/$CLUB_SERVER_PORT:$CLUB_SERVER_DIR/data/CLUB.FDB" --user CLUB \
  --password-file "$CLUB_SERVER_DIR/password" --desks "${SOAK_DESKS:-4}" --seconds "${SOAK_SECONDS:-20}" \
  --kills "${SOAK_KILLS:-3}" --server-script "$server_sh" --log-dir "$work/logs"
