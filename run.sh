#!/usr/bin/env bash
# Installs what is needed, builds and starts the configurator. With no USB
# serial adapter attached it talks to the simulated unit on COM1; with no
# display it runs under Xvfb. Ctrl-C stops everything it started.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCONFIGURATOR_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

pids=()
# Newest first: the configurator writes its settings back before its display goes.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT INT TERM

run_dir=$(mktemp -d)

# The sample channel plans, so the tuning dialogs have satellites and regions
# to offer; a plan already in the config folder is the user's and stays.
product=$(sed -n 's/^ProductName=//p' resources/edition.ini | tr -d '\r')
data_home=${CONFIGURATOR_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}}
config_dir="$data_home/$product/config"
mkdir -p "$config_dir"
for plan in transponder.ini terrestrial.ini; do
  [ -e "$config_dir/$plan" ] || cp "resources/$plan" "$config_dir/$plan"
done
if ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1 && [ -x build/bin/unitsim ]; then
  build/bin/unitsim --pty "$run_dir/unit" --profile twin --log "$run_dir/unitsim.log" >/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -e "$run_dir/unit" ] && break; sleep 0.1; done
  export CONFIGURATOR_SERIAL_MAP="1=$run_dir/unit"
  echo "No USB serial adapter found: the simulated unit answers on COM1 (log: $run_dir/unitsim.log)."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=:77
  sleep 1
  build/bin/configurator &
  pids+=($!)
  sleep 8
  shot="$run_dir/configurator.png"
  import -window root "$shot" && echo "No display: screenshot of the running configurator in $shot"
  echo "The configurator keeps running under Xvfb; Ctrl-C ends it."
  wait "${pids[-1]}"
else
  build/bin/configurator
fi
