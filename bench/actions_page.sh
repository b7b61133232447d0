#!/usr/bin/env bash
# Runs bench_actions_page (the actions page over 200,000 actions) against a private MariaDB of its own (the server scripts/test starts).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/common.sh"
vorn_build
SCRATCH=$(mktemp -d /tmp/vorn-bench.XXXXXX)
cleanup() {
  vorn_mariadb_stop "$SCRATCH/db"
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
PORT=$(vorn_free_port)
vorn_mariadb_start "$SCRATCH/db" "$PORT"
PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
vorn_sql "$SCRATCH/db" "CREATE USER 'vorn_test'@'127.0.0.1' IDENTIFIED BY '$PASSWORD';"
mkdir -m 0700 -p "$SCRATCH/runtime"
export XDG_RUNTIME_DIR="$SCRATCH/runtime" QT_QPA_PLATFORM=offscreen
export VORN_TEST_DB_SOCKET="$SCRATCH/db/mysqld.sock" VORN_TEST_DB_HOST=127.0.0.1 VORN_TEST_DB_PORT="$PORT"
export VORN_TEST_DB_USER=vorn_test VORN_TEST_DB_PASSWORD="$PASSWORD"
"$BUILD/other/bench_actions_page"
