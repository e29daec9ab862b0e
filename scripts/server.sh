#!/usr/bin/env bash
# Starts the games server on localhost with a PostgreSQL cluster of its own: installs what is
# missing, builds nimbora-server (release), creates the cluster on first start, migrates the schema
# and serves until Ctrl-C, then stops the cluster.
#   bash scripts/server.sh [--data FOLDER] [--port N] [--preset release|debug] [nimbora-server options...]
# The cluster lives in FOLDER (default build/server-data), on a unix socket inside it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
data=build/server-data
port=8471
preset=release
passed=()
while (($#)); do
  case "$1" in
    --data) data=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --preset) preset=$2; shift 2 ;;
    -h|--help)
      sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
      echo "nimbora-server's own options: build/$preset/nimbora-server --help (once built)."
      exit 0 ;;
    *) passed+=("$1"); shift ;;
  esac
done

bash scripts/setup.sh
pgbin=/usr/lib/postgresql/15/bin
[ -x "$pgbin/initdb" ] || { echo "server.sh: $pgbin/initdb is missing: apt-get install postgresql-15" >&2; exit 1; }

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target nimbora-server -j "$(nproc)"
program=build/$preset/nimbora-server

mkdir -p "$data"
data=$(cd "$data" && pwd)
cluster=$data/cluster
socket=$data/socket
# PostgreSQL refuses to run as root: as root, the cluster belongs to the postgres user.
as_db=()
if [ "$(id -u)" -eq 0 ]; then
  as_db=(runuser -u postgres --)
  chown postgres: "$data"
fi
if [ ! -f "$cluster/PG_VERSION" ]; then
  echo "server.sh: creating the database cluster in $cluster"
  "${as_db[@]}" "$pgbin/initdb" -D "$cluster" -U nimbora --auth=trust --encoding=UTF8 >"$data/initdb.log"
fi
mkdir -p "$socket"
[ "$(id -u)" -eq 0 ] && chown postgres: "$socket"
"${as_db[@]}" "$pgbin/pg_ctl" -D "$cluster" -l "$data/postgres.log" -w \
  -o "-c listen_addresses='' -c unix_socket_directories='$socket'" start
trap '"${as_db[@]}" "$pgbin/pg_ctl" -D "$cluster" -m fast -w stop' EXIT
psql=(psql -h "$socket" -U nimbora -d postgres -v ON_ERROR_STOP=1 -tAq)
if [ -z "$("${psql[@]}" -c "SELECT 1 FROM pg_database WHERE datname = 'nimbora'")" ]; then
  "${psql[@]}" -c "CREATE DATABASE nimbora"
fi

db="host=$socket user=nimbora dbname=nimbora"
"$program" --db "$db" --migrate-only
echo "server.sh: serving on http://127.0.0.1:$port (Ctrl-C stops it and the database)"
"$program" --db "$db" --port "$port" "${passed[@]}"
