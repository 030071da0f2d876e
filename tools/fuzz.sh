#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and
# runs each for a fixed number of executions from a fixed seed, starting from
# its corpus in tests/fuzz/corpus/<target>. Fails on any finding: a crash, a
# sanitizer report, a broken invariant, a hang or a leak. What a run finds is
# kept in the run folder as crash-*, timeout-* or leak-*; new corpus entries
# go there too, never into the source tree.
#
#   tools/fuzz.sh [TARGET...]     targets: framer parsers remote servicelists configfiles (default: all)
#
# Environment:
#   RUNS            executions per target (default 100000)
#   SEED            libFuzzer's seed (default 1)
#   MAX_LEN         longest input in bytes (default 4096)
#   FUZZ_BUILD_DIR  the clang build folder (default build-fuzz)
#   JOBS            build jobs and targets run at once (default: the processors)
#
# Exit: 0 nothing found; 1 a finding or a failed build; 77 no clang++ able to
# link libFuzzer here (Debian: clang and libclang-rt-14-dev), so nothing ran.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_targets=(framer parsers remote servicelists configfiles)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${all_targets[@]}"); fi
runs=${RUNS:-100000}
seed=${SEED:-1}
max_len=${MAX_LEN:-4096}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
njobs=${JOBS:-$(nproc)}

for t in "${targets[@]}"; do
  [ -d "$root/tests/fuzz/corpus/$t" ] || { echo "fuzz: no target '$t' (${all_targets[*]})" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! command -v clang++ >/dev/null; then
  echo "fuzz: no clang++ here, nothing run"
  exit 77
fi
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$scratch/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" 2>/dev/null; then
  echo "fuzz: clang++ cannot link libFuzzer (libclang-rt-14-dev missing?), nothing run"
  exit 77
fi

# A build folder of another compiler or without the fuzz targets is made anew.
if ! grep -qs '^CONFIGURATOR_FUZZ:BOOL=ON' "$build/CMakeCache.txt" ||
   ! grep -qs '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
  rm -rf "$build"
  echo "fuzz: configuring $build with clang"
fi
# Configured every time, so a folder made before a new target was added knows it.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCONFIGURATOR_FUZZ=ON -DCONFIGURATOR_SANITIZE=ON -DCONFIGURATOR_TESTS=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 1; }
start=$(date +%s)
cmake --build "$build" -j"$njobs" --target "${targets[@]/#/fuzz_}" >"$scratch/build.log" 2>&1 ||
  { tail -n 60 "$scratch/build.log"; echo "fuzz: build failed"; exit 1; }
echo "fuzz: built ${targets[*]} in $(($(date +%s) - start)) s"

# One target: its corpus read-only second, new entries and artifacts in its run folder.
run_one() {
  local t=$1 out="$build/fuzz-runs/$1"
  rm -rf "$out"
  mkdir -p "$out/corpus"
  local begin status=0
  begin=$(date +%s%N)
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$build/fuzz/fuzz_$t" -runs="$runs" -seed="$seed" -max_len="$max_len" -timeout=25 -rss_limit_mb=2048 \
    -dict="$root/tests/fuzz/dict/$t.dict" -artifact_prefix="$out/" -print_final_stats=1 \
    "$out/corpus" "$root/tests/fuzz/corpus/$t" >"$out/log" 2>&1 || status=$?
  local ms execs
  ms=$((($(date +%s%N) - begin) / 1000000))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -n 1)
  printf '%s\t%s\t%s\t%s\n' "$t" "$status" "${execs:-0}" "$ms" >"$out/result"
}

pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  # No more targets at once than there are jobs.
  while [ "$(jobs -rp | wc -l)" -ge "$njobs" ]; do sleep 0.2; done
done
for p in "${pids[@]}"; do wait "$p"; done

failed=0
for t in "${targets[@]}"; do
  IFS=$'\t' read -r name status execs ms <"$build/fuzz-runs/$t/result"
  if [ "$status" -eq 0 ]; then
    printf 'fuzz_%-13s ok  %9d runs in %4d.%d s (%d/s), seed %s\n' "$name" "$execs" $((ms / 1000)) \
      $((ms % 1000 / 100)) $((execs * 1000 / (ms + 1))) "$seed"
  else
    failed=1
    printf 'fuzz_%-13s FINDING: exit %s after %s runs; log and artifact in %s\n' "$name" "$status" "$execs" \
      "$build/fuzz-runs/$t"
    grep -E 'broken invariant|  at |  input|ERROR: |SUMMARY|runtime error|^artifact_prefix|Test unit written' \
      "$build/fuzz-runs/$t/log" | head -n 20 | sed 's/^/    /'
  fi
done
exit "$failed"
