#!/usr/bin/env bash
# full_disk_test.sh SERVER_SH TEST: the club's server with its database on a small filesystem of
# its own, filled but for a few megabytes, and TEST (test_server_full_disk), which fills the rest
# through the server and checks what the desks see; afterwards the server must still run.
# Mounting needs root: anyone else skips (exit 77). The server is stopped and the filesystem
# unmounted at the end whatever happened.
set -euo pipefail
server_sh=$1
test_bin=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "full_disk_test: mounting a small filesystem needs root"
  exit 77
fi
. "$(dirname "$server_sh")/server-free-port.sh"
work=$(server_work_dir server-full-disk)
export CLUB_SERVER_DIR="$work/server"
data="$CLUB_SERVER_DIR/data"
mounted=
cleanup() {
  "$server_sh" stop > /dev/null 2>&1 || true
  [ -z "$mounted" ] || umount "$data" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$data"
if ! mount -t tmpfs -o size=96m tmpfs "$data"; then
  echo "full_disk_test: no small filesystem could be mounted"
  exit 77
fi
mounted=1
start_on_free_port "$work"
pid=$(cat "$CLUB_SERVER_DIR/server.pid")
# Ballast leaves 4 MB beside the new database, whatever its size.
free=$(df --output=avail -B1 "$data" | tail -n 1 | tr -d ' ')
fallocate -l $((free - 4 * 1024 * 1024)) "$data/ballast"

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
CLUB_SERVER_TEST_DATABASE="localhost/$CLUB_SERVER_PORT:$data/CLUB.FDB" CLUB_DB_USER=CLUB \
  CLUB_DB_PASSWORD="$(cat "$CLUB_SERVER_DIR/password")" QT_QPA_PLATFORM=offscreen "$test_bin" --gtest_brief=1 ||
  fail "the desks' view of the full disk (above)"
[ "$(df --output=avail -B1 "$data" | tail -n 1 | tr -d ' ')" -lt $((1024 * 1024)) ] || fail "the disk did not fill"
kill -0 "$pid" 2> /dev/null || fail "the server died when its disk filled"
"$server_sh" status > /dev/null || fail "the server is not running after its disk filled"

[ "$failures" -eq 0 ] || exit 1
echo "full_disk_test: passed"
