#!/usr/bin/env bash
# server.sh start|stop|restart|status|kill: the club's Firebird 3 server on this machine, for several
# desks on one database. It runs the Debian server binary itself (no service manager needed),
# on the loopback only unless told otherwise, with its own configuration and security database
# under CLUB_SERVER_DIR. At the first start it creates the database user the programs connect as
# (CLUB_DB_USER) with a random password kept in CLUB_SERVER_DIR/password (root only), and the
# database (scripts/createdb over the server, so the user owns it) unless it exists already.
# At every start it makes sure of the reader the saved queries run as (KLUB_LEKERDEZO, in the
# database's select-only role), whose password is the programs' own: the programs attach the
# reader with the password of their settings, so the two are kept the same.
# Started by root, the server runs as the unprivileged CLUB_SERVER_USER, who owns the state
# folder. Its lock files live on a memory filesystem (/run, else /dev/shm; a stop removes them):
# a full disk then refuses writes instead of killing the server. Only encrypted connections are accepted, and
# a silent connection is probed by the server itself (DummyPacketInterval), so a workstation that went
# away is dropped once its probes fail; the machine's own TCP settings are left as they are.
#
#   CLUB_SERVER_DIR       state folder (default /var/lib/club-server)
#   CLUB_SERVER_PORT      TCP port (default 3050)
#   CLUB_SERVER_DATABASE  database file (default CLUB_SERVER_DIR/data/CLUB.FDB)
#   CLUB_DB_USER          database user (default CLUB)
#   CLUB_SERVER_BIND      address listened on (default 127.0.0.1; the LAN address or 0.0.0.0 for
#                         workstations on other machines)
#   CLUB_SERVER_USER      system user the server runs as when started by root (default clubfb)
# Workstations name the database as localhost/PORT:FILE (or HOST/PORT:FILE from elsewhere).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
state=${CLUB_SERVER_DIR:-/var/lib/club-server}
port=${CLUB_SERVER_PORT:-3050}
user=${CLUB_DB_USER:-CLUB}
bind=${CLUB_SERVER_BIND:-127.0.0.1}
runas=${CLUB_SERVER_USER:-clubfb}
# Where this machine reaches the server itself.
if [ "$bind" = 0.0.0.0 ]; then here=127.0.0.1; else here=$bind; fi
[ "$here" = 127.0.0.1 ] && hostname=localhost || hostname=$here
case "$state" in /*) ;; *) state="$PWD/$state" ;; esac
database=${CLUB_SERVER_DATABASE:-$state/data/CLUB.FDB}
case "$database" in /*) ;; *) database="$PWD/$database" ;; esac
server_bin=${FIREBIRD_SERVER:-/usr/sbin/firebird}
isql=${ISQL:-isql-fb}
fbdir="$state/firebird"
pidfile="$state/server.pid"
log="$state/server.log"
# Lock files on a memory filesystem, one folder per port.
lockbase=/run
[ "$(stat -f -c %T /run 2>/dev/null)" = tmpfs ] || lockbase=/dev/shm
lockdir="$lockbase/club-server-$port"

usage() { echo "usage: server.sh start|stop|restart|status|kill" >&2; exit 2; }

if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "server.sh: CLUB_SERVER_PORT must be a port number" >&2; exit 2
fi
if ! [[ "$bind" =~ ^[0-9]{1,3}(\.[0-9]{1,3}){3}$ ]]; then
  echo "server.sh: CLUB_SERVER_BIND must be an IPv4 address" >&2; exit 2
fi
if ! [[ "$user" =~ ^[A-Za-z][A-Za-z0-9_]{0,30}$ ]]; then
  echo "server.sh: CLUB_DB_USER must be a plain name" >&2; exit 2
fi
if ! [[ "$runas" =~ ^[a-z_][a-z0-9_-]{0,30}$ ]]; then
  echo "server.sh: CLUB_SERVER_USER must be a plain name" >&2; exit 2
fi

running_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  kill -0 "$pid" 2>/dev/null || return 1
  # A reused process id is not ours.
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$server_bin")" ] || return 1
  echo "$pid"
}

port_open() { (exec 3<>"/dev/tcp/$here/$port") 2>/dev/null; }

# The server's own Firebird root: the engine files of the system and a configuration that
# listens on the configured address and port only (the port is never given on the command
# line, which would listen on every address), accepts encrypted connections only and keeps
# users in our own security database.
layout() {
  "$root/scripts/fbroot" "$fbdir"
  cat > "$fbdir/firebird.conf.new" <<EOF
# Written by scripts/server.sh; rewritten at every start.
ServerMode = Super
RemoteServicePort = $port
RemoteBindAddress = $bind
SecurityDatabase = $state/security.fdb
DatabaseAccess = Restrict $(dirname "$database")
UdfAccess = None
AuthServer = Srp
WireCrypt = Required
DummyPacketInterval = 20
EOF
  mv -f "$fbdir/firebird.conf.new" "$fbdir/firebird.conf"
  mkdir -p "$state/tmp" "$(dirname "$database")"
  (umask 077; mkdir -p "$lockdir")
  chmod 700 "$lockdir"
}

# Root hands the server to an unprivileged system user who owns its folder (the password
# file stays root's); anyone else runs it as themselves.
as_server=()
[ "$(id -u)" -ne 0 ] || as_server=(setpriv "--reuid=$runas" "--regid=$runas" --init-groups --inh-caps=-all)

server_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  if ! id -u "$runas" > /dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$runas"
  fi
  find "$state" -path "$state/password*" -prune -o -exec chown -h "$runas:$runas" {} +
  chown -R "$runas:$runas" "$lockdir"
  if ! "${as_server[@]}" test -w "$state" || ! "${as_server[@]}" test -r "$fbdir/firebird.conf"; then
    echo "server.sh: the server user $runas cannot reach $state (a folder above it is closed)" >&2
    exit 1
  fi
}

# The security database and the programs' user with a fresh random password, once.
make_user() {
  [ -e "$state/security.fdb" ] && [ -s "$state/password" ] && return 0
  rm -f "$state/security.fdb" "$state/password"
  local secpath=${state//\'/\'\'}
  printf "CREATE DATABASE '%s/security.fdb' USER 'SYSDBA';\n" "$secpath" |
    FIREBIRD="$fbdir" FIREBIRD_LOCK="$lockdir" "$isql" -q -b > "$state/setup.out" 2>&1 || {
    cat "$state/setup.out" >&2; exit 1; }
  local password
  password=$(head -c 64 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  (umask 077; printf '%s\n' "$password" > "$state/password.new")
  # The password reaches isql on its input, never on a command line.
  printf "CONNECT '%s/security.fdb' USER 'SYSDBA';\nCREATE USER %s PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\nGRANT CREATE DATABASE TO USER %s;\nCOMMIT;\n" \
    "$secpath" "$user" "$password" "$user" |
    FIREBIRD="$fbdir" FIREBIRD_LOCK="$lockdir" "$isql" -q -b > "$state/setup.out" 2>&1 || {
    cat "$state/setup.out" >&2; rm -f "$state/security.fdb" "$state/password.new"; exit 1; }
  mv -f "$state/password.new" "$state/password"
  rm -f "$state/setup.out"
}

# The saved queries' reader, created or given the password of the password file again; it
# may do nothing in the database but what its role allows.
make_reader() {
  local secpath=${state//\'/\'\'}
  printf "CONNECT '%s/security.fdb' USER 'SYSDBA';\nCREATE OR ALTER USER KLUB_LEKERDEZO PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
    "$secpath" "$(cat "$state/password")" |
    FIREBIRD="$fbdir" FIREBIRD_LOCK="$lockdir" "$isql" -q -b > "$state/setup.out" 2>&1 || {
    cat "$state/setup.out" >&2; exit 1; }
  rm -f "$state/setup.out"
}

start() {
  local pid
  if pid=$(running_pid); then echo "server.sh: running already (pid $pid, port $port)"; return 0; fi
  if [ ! -x "$server_bin" ]; then
    echo "server.sh: $server_bin not found (install firebird3.0-server)" >&2; exit 1
  fi
  if port_open; then echo "server.sh: port $port is taken by another program" >&2; exit 1; fi
  (umask 077; mkdir -p "$state")
  chmod 700 "$state"
  layout
  make_user
  make_reader
  touch "$log"
  server_user
  FIREBIRD="$fbdir" FIREBIRD_LOCK="$lockdir" FIREBIRD_TMP="$state/tmp" \
    "${as_server[@]}" setsid "$server_bin" < /dev/null >> "$log" 2>&1 &
  pid=$!
  echo "$pid" > "$pidfile"
  # setpriv and setsid become the server in turn, so the process is only asked to be alive
  # here; the check of its program is for later calls.
  for _ in $(seq 1 100); do
    if port_open; then break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! port_open; then
    echo "server.sh: the server did not start on port $port" >&2
    tail -n 20 "$log" >&2 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$pidfile"
    remove_lockdir
    exit 1
  fi
  if [ ! -e "$database" ]; then
    ISC_USER="$user" ISC_PASSWORD="$(cat "$state/password")" "$root/scripts/createdb" "$hostname/$port:$database"
  fi
  echo "server.sh: running (pid $(cat "$pidfile")); DATABASE:$hostname/$port:$database USER:$user"
}

stop_server() {
  local pid
  if ! pid=$(running_pid); then rm -f "$pidfile"; remove_lockdir; echo "server.sh: not running"; return 0; fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; sleep 0.2; fi
  rm -f "$pidfile"
  remove_lockdir
  echo "server.sh: stopped"
}

# The lock folder goes with a stopped server (one killed keeps it, as a crash would); it is
# left while anything still listens on the port.
remove_lockdir() {
  [ -d "$lockdir" ] || return 0
  if port_open; then return 0; fi
  rm -rf -- "$lockdir"
}

# The server ended at once with SIGKILL, as a crash or a power cut would end it (for tests).
kill_server() {
  local pid
  if ! pid=$(running_pid); then echo "server.sh: not running"; return 0; fi
  kill -KILL "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$pidfile"
  echo "server.sh: killed"
}

status() {
  if pid=$(running_pid); then
    echo "server.sh: running (pid $pid, port $port, database $hostname/$port:$database)"
    return 0
  fi
  echo "server.sh: not running"
  return 3
}

[ $# -eq 1 ] || usage
case "$1" in
  start) start ;;
  stop) stop_server ;;
  restart) stop_server; start ;;
  status) status ;;
  kill) kill_server ;;
  *) usage ;;
esac
