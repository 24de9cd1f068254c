#!/usr/bin/env bash
# server_test.sh SERVER_SH: starts the club's server on a free port in a folder of its own and
# checks how it faces the network and the machine: it listens on the loopback address it was
# given and nowhere else, talks to encrypting clients only, runs as an unprivileged user who
# owns its folder (when started by root), lets the saved queries' reader read and nothing more,
# keeps its lock files off the database's disk, probes
# silent connections itself without touching the machine's TCP settings, and leaves no lock
# folder once stopped. The server is
# stopped at the end whatever happened.
set -euo pipefail
server_sh=$1
root=$(cd "$(dirname "$server_sh")/.." && pwd)
. "$(dirname "$server_sh")/server-free-port.sh"
work=$(server_work_dir server-test)
export CLUB_SERVER_DIR="$work/server"
cleanup() {
  "$server_sh" stop > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
reachable() {  # reachable HOST PORT
  python3 -c 'import socket, sys
s = socket.socket(); s.settimeout(2)
try:
    s.connect((sys.argv[1], int(sys.argv[2])))
except OSError:
    sys.exit(1)' "$1" "$2"
}
# The test database stands in for a new one where there is one: making the schema through
# the server takes long and is not what is checked here.
if [ -n "${CLUB_TEST_TEMPLATE:-}" ] && [ -f "$CLUB_TEST_TEMPLATE" ]; then
  mkdir -p "$CLUB_SERVER_DIR/data"
  cp "$CLUB_TEST_TEMPLATE" "$CLUB_SERVER_DIR/data/CLUB.FDB"
fi
keepalive_before=$(cat /proc/sys/net/ipv4/tcp_keepalive_time)
start_on_free_port "$work"
port=$CLUB_SERVER_PORT
database="localhost/$port:$CLUB_SERVER_DIR/data/CLUB.FDB"

# Listens on the loopback address only.
reachable 127.0.0.1 "$port" || fail "no connection to 127.0.0.1:$port"
if reachable 127.0.0.2 "$port"; then fail "the server answers on 127.0.0.2:$port"; fi
for address in $(hostname -I 2>/dev/null || true); do
  case "$address" in 127.*|*:*) continue ;; esac
  if reachable "$address" "$port"; then fail "the server answers on $address:$port"; fi
done

# Encrypting clients only: one that turns encryption off is refused, an ordinary one works.
query() {  # query FIREBIRD_ROOT: runs a select over the server with that client configuration
  echo "select 'ANSWER' || 42 from rdb\$database;" |
    FIREBIRD="$1" ISC_USER=CLUB ISC_PASSWORD="$(cat "$CLUB_SERVER_DIR/password")" isql-fb -q "$database" 2>&1
}
"$root/scripts/fbroot" "$work/client" > /dev/null
# A server just started on a busy machine may take a moment to take its first client.
answered=no
for _ in 1 2 3 4 5; do
  if query "$work/client" | grep -q ANSWER42; then answered=yes; break; fi
  sleep 1
done
[ "$answered" = yes ] || fail "an encrypting client cannot query: $(query "$work/client")"
"$root/scripts/fbroot" "$work/plain" > /dev/null
echo "WireCrypt = Disabled" >> "$work/plain/firebird.conf"
plain=$(query "$work/plain" || true)
if echo "$plain" | grep -q ANSWER42; then fail "a client without encryption was served"; fi
echo "$plain" | grep -qi "wire encryption" || fail "unexpected answer to a client without encryption: $plain"

# Saved queries run as the reader in its select-only role, with the programs' password: a
# plain select, the operators by their public view and the till report are served, the
# operators' code hashes and a generator are refused.
reader() {  # reader SQL: the statement as a saved query runs it
  echo "$1" | FIREBIRD="$work/client" ISC_USER=KLUB_LEKERDEZO ISC_PASSWORD="$(cat "$CLUB_SERVER_DIR/password")" \
    isql-fb -q -r KLUB_LEKERDEZES "$database" 2>&1
}
for saved in "select 'READ' || count(*) from TAGOK;" \
             "select first 1 'READ' || NEV from ALK_NYILVANOS;" \
             "select first 1 'READ' from PROC_KASSZA(current_date - 7, current_date, 1, 1) union all select 'READ' from rdb\$database;"; do
  out=$(reader "$saved" || true)
  echo "$out" | grep -q READ || fail "the reader cannot run a saved query ($saved): $out"
done
for refused in "select JELSZO from ALK;" "select gen_id(GEN_TAGOK_AZON, 1) from rdb\$database;"; do
  out=$(reader "$refused" || true)
  echo "$out" | grep -Eqi "no permission|column unknown" || fail "the reader was served $refused: $out"
done

pid=$(cat "$CLUB_SERVER_DIR/server.pid")
[ "$(readlink "/proc/$pid/exe")" = "$(readlink -f /usr/sbin/firebird)" ] || fail "server.pid is not the server"
if [ "$(id -u)" -eq 0 ]; then
  # An unprivileged user owning its folder; the password stays root's.
  uid=$(awk '/^Uid:/ {print $2}' "/proc/$pid/status")
  [ "$uid" -ne 0 ] || fail "the server runs as root"
  [ "$(stat -c %u "$CLUB_SERVER_DIR")" = "$uid" ] || fail "the server's user does not own its folder"
  [ "$(stat -c %u "$CLUB_SERVER_DIR/data/CLUB.FDB")" = "$uid" ] || fail "the server's user does not own the database"
  [ "$(stat -c '%u %a' "$CLUB_SERVER_DIR/password")" = "0 600" ] || fail "the password file is not root's alone"
fi
# Dead connections: the server probes a silent connection itself; the machine's TCP settings
# are the ones it had before the start.
grep -Eq '^DummyPacketInterval = [1-9][0-9]*$' "$CLUB_SERVER_DIR/firebird/firebird.conf" ||
  fail "the server does not probe silent connections"
[ "$(cat /proc/sys/net/ipv4/tcp_keepalive_time)" = "$keepalive_before" ] || fail "the start changed the machine's TCP keep-alive"

# Lock files on a memory filesystem, not beside the database.
lockdir=$(tr '\0' '\n' < "/proc/$pid/environ" | sed -n 's/^FIREBIRD_LOCK=//p')
[ -n "$lockdir" ] || fail "no lock folder set"
[ "$(stat -f -c %T "$lockdir")" = tmpfs ] || fail "the lock folder $lockdir is not on a memory filesystem"
ls "$lockdir" | grep -q '^fb_lock_' || fail "no lock file in $lockdir"

# Stopped, it leaves no lock folder behind; killed, it leaves it as a crash would, until the
# next stop.
"$server_sh" stop > /dev/null
[ ! -e "$lockdir" ] || fail "the lock folder $lockdir is left after a stop"
start_on_free_port "$work"
lockdir=$(tr '\0' '\n' < "/proc/$(cat "$CLUB_SERVER_DIR/server.pid")/environ" | sed -n 's/^FIREBIRD_LOCK=//p')
"$server_sh" kill > /dev/null
[ -d "$lockdir" ] || fail "the lock folder $lockdir is gone after a kill"
"$server_sh" stop > /dev/null
[ ! -e "$lockdir" ] || fail "the lock folder $lockdir is left after a stop of a killed server"

[ "$failures" -eq 0 ] || exit 1
echo "server_test: passed"
