#!/usr/bin/env bash
# Installs what is missing; builds release and asan (ASan+UBSan) and runs every test in both;
# builds tsan and runs the suites labelled "threaded" under it; runs each fuzz target for a bounded
# time; ends with one summary line per build.
set -uo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh || { echo "install-deps: failed"; exit 1; }

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}
mkdir -p build
summary=()
failed=0

# Runs a command with its output in a log; on failure shows the end of the log.
logged() {
  local log=$1; shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    return 1
  fi
}

# "release: 12 passed, 0 failed" from ctest's closing line.
ctest_summary() {
  local name=$1 log=$2 line total fails
  line=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    if grep -q 'No tests were found' "$log"; then total=0; fails=0; else total=0; fails=1; fi
  else
    fails=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  fi
  summary+=("$name: $((total - fails)) passed, $fails failed")
  [ "$fails" -eq 0 ] || failed=1
}

run_tests() {
  local preset=$1
  echo "== $preset: configure and build"
  if ! logged "build/$preset-configure.log" cmake --preset "$preset" ||
     ! logged "build/$preset-build.log" cmake --build --preset "$preset" -j "$jobs"; then
    summary+=("$preset: 0 passed, 1 failed (build)")
    failed=1
    return
  fi
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "build/$preset-test.log" | grep -E -v '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' || true
  ctest_summary "$preset" "build/$preset-test.log"
}

run_fuzz() {
  echo "== fuzz: configure and build"
  if ! logged build/fuzz-configure.log cmake --preset fuzz ||
     ! logged build/fuzz-build.log cmake --build --preset fuzz -j "$jobs"; then
    summary+=("fuzz: 0 passed, 1 failed (build)")
    failed=1
    return
  fi
  local pass=0 fail=0 pids=() names=()
  for exe in build/fuzz/fuzz/fuzz_*; do
    [ -x "$exe" ] || continue
    local name=${exe##*/fuzz_}
    local work=build/fuzz/corpus-$name
    mkdir -p "$work"
    local seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    echo "== fuzz: $name for ${fuzz_seconds}s"
    "$exe" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$work" "${seeds[@]}" >"build/fuzz-$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      pass=$((pass + 1))
    else
      fail=$((fail + 1))
      echo "fuzz target ${names[$i]} failed:"
      tail -n 40 "build/fuzz-${names[$i]}.log"
    fi
  done
  summary+=("fuzz: $pass passed, $fail failed")
  [ "$fail" -eq 0 ] || failed=1
}

run_tests release
run_tests asan
run_tests tsan
run_fuzz

echo
for line in "${summary[@]}"; do echo "$line"; done
exit $failed
