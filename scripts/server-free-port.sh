# Sourced by the tests that need a server of their own. server_work_dir NAME makes their
# folder: under /tmp when root starts the server (it then runs as a user of its own, who must
# reach the folder; a private TMPDIR would shut it out), else under TMPDIR. start_on_free_port
# WORK starts scripts/server.sh (path in $server_sh) on a free loopback port in CLUB_SERVER_DIR,
# trying a few ports, and exports CLUB_SERVER_PORT; when the server cannot start it says why
# and exits.
server_work_dir() {
  local base=${TMPDIR:-/tmp} dir
  [ "$(id -u)" -ne 0 ] || base=/tmp
  dir=$(mktemp -d "$base/$1-XXXXXX")
  chmod 711 "$dir"
  echo "$dir"
}
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}
start_on_free_port() {
  local work=$1 started=
  for _ in 1 2 3; do
    CLUB_SERVER_PORT=$(free_port)
    export CLUB_SERVER_PORT
    if "$server_sh" start > "$work/start.out" 2>&1; then started=1; break; fi
  done
  if [ -z "$started" ]; then
    echo "the Firebird server could not be started:" >&2
    cat "$work/start.out" >&2
    exit 1
  fi
}
