#!/usr/bin/env bash
# Installs what is needed, builds with AddressSanitizer and UBSan, runs every
# test but the libFuzzer run (that one: `ctest --test-dir build-test -L libfuzzer`
# or tools/fuzz.sh). ccache, where installed, keeps what did not change between
# runs (CCACHE_DISABLE=1 builds everything anew); a new build folder uses Ninja
# where it is installed.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)
options=(-DCMAKE_BUILD_TYPE=Debug -DCONFIGURATOR_SANITIZE=ON)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Files compiled against the precompiled headers are cached only so.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi
if [ ! -f build-test/CMakeCache.txt ] && command -v ninja >/dev/null; then options+=(-G Ninja); fi

minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
start=$SECONDS
cmake -S . -B build-test "${options[@]}" >/dev/null
cmake --build build-test -j"$jobs"
built=$SECONDS
status=0
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600 -LE libfuzzer || status=$?
echo "build $(minutes $((built - start))), tests $(minutes $((SECONDS - built))) on $jobs processors"
exit "$status"
