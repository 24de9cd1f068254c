#!/usr/bin/env bash
# restart_test.sh SERVER_SH TEST: the club's server on a free port in a folder of its own and TEST
# (test_server_restart) against it, which stops and starts it. The server is stopped at the end
# whatever happened.
set -euo pipefail
server_sh=$1
test_bin=$2
. "$(dirname "$server_sh")/server-free-port.sh"
work=$(server_work_dir server-restart)
export CLUB_SERVER_DIR="$work/server"
cleanup() {
  "$server_sh" stop > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -n "${CLUB_TEST_TEMPLATE:-}" ] && [ -f "$CLUB_TEST_TEMPLATE" ]; then
  mkdir -p "$CLUB_SERVER_DIR/data"
  cp "$CLUB_TEST_TEMPLATE" "$CLUB_SERVER_DIR/data/CLUB.FDB"
fi
start_on_free_port "$work"
CLUB_SERVER_SH="$server_sh" CLUB_SERVER_TEST_DATABASE="localhost/$CLUB_SERVER_PORT:$CLUB_SERVER_DIR/data/CLUB.FDB" \
  CLUB_DB_USER=CLUB CLUB_DB_PASSWORD="$(cat "$CLUB_SERVER_DIR/password")" QT_QPA_PLATFORM=offscreen \
  "$test_bin" --gtest_brief=1
