#!/usr/bin/env bash
# What scripts/run builds, the vorn_programs target, asked of the build's own make as if nothing
# were built yet (-n -B prints every step and runs none; MAKE=true keeps each target's own steps
# from running): the targets it reaches are the five programs, the set-up's migration tool and the
# libraries they link, never a test, a benchmark or the tests' support.
set -euo pipefail
build=$1 make=$2 generator=$3
if [ "$generator" != "Unix Makefiles" ]; then
  echo "SKIP: only a build made by make is asked here (this one: $generator)"
  exit 77
fi
if ! steps=$("$make" -C "$build" -f CMakeFiles/Makefile2 -n -B MAKE=true CMakeFiles/vorn_programs.dir/all 2>&1); then
  echo "make could not tell the steps of vorn_programs:"
  echo "$steps" | tail -20
  exit 1
fi
targets=$(grep -o 'Built target [A-Za-z0-9_]*' <<<"$steps" | sed 's/^Built target //; s/_autogen$//' | sort -u)
status=0
for program in Ardeno_R VORN_Budzet VORN_Update VORNB_Update Vexpo vorn_migrate; do
  if ! grep -qx "$program" <<<"$targets"; then
    echo "vorn_programs does not build $program"
    status=1
  fi
done
if extra=$(grep -E '^(tst_|bench_|vorn_testsupport)' <<<"$targets"); then
  echo "vorn_programs builds targets of the tests or benchmarks:"
  echo "$extra"
  status=1
fi
[ $status -eq 0 ] && echo "vorn_programs builds: $(tr '\n' ' ' <<<"$targets")"
exit $status
