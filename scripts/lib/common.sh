# Shared by scripts/run and scripts/test.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${VORN_BUILD_DIR:-$ROOT/build}
# Parallel jobs of the build and the tests: the machine's processors unless VORN_JOBS says.
JOBS=${VORN_JOBS:-$(nproc)}

# Paths relative to the tree in ccache's keys, so another checkout of the same sources reuses them.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

vorn_configure() {
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  fi
}

# Everything: the programs, the tests and the benchmarks.
vorn_build() {
  vorn_configure
  cmake --build "$BUILD" -j"$JOBS"
}

# The five programs and tools/vorn_migrate with what they link, no test or benchmark.
vorn_build_programs() {
  vorn_configure
  # A build folder configured before the target existed knows no rule for it until configured again.
  grep -qs vorn_programs "$BUILD/Makefile" "$BUILD/build.ninja" || cmake "$BUILD" >/dev/null
  cmake --build "$BUILD" -j"$JOBS" --target vorn_programs
}

# A free TCP port on 127.0.0.1.
vorn_free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

# vorn_mariadb_start DIR PORT: a private server with its data in DIR/data, ready on return.
vorn_mariadb_start() {
  local dir=$1 port=$2
  mkdir -p "$dir"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$dir/data" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1
  fi
  /usr/sbin/mariadbd --no-defaults --user="$(id -un)" --datadir="$dir/data" \
    --bind-address=127.0.0.1 --port="$port" --socket="$dir/mysqld.sock" --pid-file="$dir/mysqld.pid" \
    --log-error="$dir/mysqld.err" --character-set-server=utf8mb4 --collation-server=utf8mb4_polish_ci \
    --skip-name-resolve --skip-log-bin --max-connections=500 >/dev/null 2>&1 &
  local i
  for i in $(seq 1 150); do
    if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  echo "MariaDB did not start; see $dir/mysqld.err" >&2
  return 1
}

vorn_mariadb_running() {
  mariadb-admin --no-defaults --socket="$1/mysqld.sock" -uroot ping >/dev/null 2>&1
}

# The servers whose data lies in DIR/data, found by their command line: also one whose socket or whole
# folder was removed while it ran, which no socket reaches any more.
vorn_mariadb_pids() {
  local data=$1/data cmdline pid comm
  for cmdline in /proc/[0-9]*/cmdline; do
    pid=${cmdline#/proc/}
    pid=${pid%/cmdline}
    { read -r comm <"/proc/$pid/comm"; } 2>/dev/null || continue
    [ "$comm" = mariadbd ] || continue
    if tr '\0' '\n' <"$cmdline" 2>/dev/null | grep -qxF -- "--datadir=$data"; then
      echo "$pid"
    fi
  done
}

# Those of the given processes that have not ended (a zombie has let go of its files and port).
vorn_alive() {
  local pid stat
  for pid in "$@"; do
    { read -r stat <"/proc/$pid/stat"; } 2>/dev/null || continue
    stat=${stat##*) }
    [ "${stat:0:1}" = Z ] || echo "$pid"
  done
}

# vorn_mariadb_stop DIR: stops the server of DIR through its socket, then any server still running on
# DIR/data, and returns once none is left.
vorn_mariadb_stop() {
  local dir=$1 pids signal i
  mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot shutdown >/dev/null 2>&1 || true
  pids=$(vorn_mariadb_pids "$dir")
  # A server still there 30 s after its shutdown began hangs, or has lost its files with var/.
  for signal in TERM KILL; do
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill -"$signal" $pids 2>/dev/null || true
    for i in $(seq 1 300); do
      # shellcheck disable=SC2086
      pids=$(vorn_alive $pids)
      [ -n "$pids" ] || return 0
      sleep 0.1
    done
  done
  echo "The database server on $dir/data did not stop (process $pids)." >&2
  return 1
}

# vorn_sql DIR STATEMENTS [OPTIONS]: runs statements as the server's administrator. They travel on
# standard input, so a password in them never shows in the process list.
vorn_sql() {
  local dir=$1 statements=$2
  shift 2
  mariadb --no-defaults --default-character-set=utf8mb4 --socket="$dir/mysqld.sock" -uroot "$@" <<<"$statements"
}
