#!/usr/bin/env bash
# The configurator's processor use while it sits idle, next to the bare Qt
# program (barewindow: a main window with a 5 ms timer) over the same window
# of time: connected to the simulated two-input unit on a pseudo-terminal and
# polling it, and offline with no ports. All three run side by side,
# offscreen, and the CPU time of each is taken over SECONDS_WINDOW (default
# 60) seconds once the complete read is over.
# Usage: tools/idle_cpu.sh [BINDIR]   (default build/bin; use a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
seconds=${SECONDS_WINDOW:-60}
work=$(mktemp -d)
pids=()
# The configurators write their settings as they end: wait for them before
# their folders go.
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A settings folder of its own for each run: no language question, no splash.
settings() {
  mkdir -p "$work/$1/data/Tamsu Configurator/config" "$work/$1/xdg"
  printf '[config]\r\nlanguageselect=0\r\nsplash=0\r\n' >"$work/$1/data/Tamsu Configurator/config/config.ini"
}
# start NAME SERIALMAP PROGRAM: runs PROGRAM offscreen and unattended with the
# settings of NAME and only the COM ports of SERIALMAP.
start() {
  settings "$1"
  QT_QPA_PLATFORM=offscreen CONFIGURATOR_DATA_DIR="$work/$1/data" CONFIGURATOR_SERIAL_MAP="$2" \
    CONFIGURATOR_UNATTENDED=1 XDG_RUNTIME_DIR="$work/$1" XDG_CONFIG_HOME="$work/$1/xdg" \
    "$3" >/dev/null 2>&1 &
  pids+=($!)
}

"$bin/unitsim" --pty "$work/unit" --profile twin --log "$work/unit.log" >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/unit" ] && break; sleep 0.1; done

start connected "1=$work/unit" "$bin/configurator"
connected=$!
start offline "" "$bin/configurator"
offline=$!
start bare "" "$bin/barewindow"
bare=$!
sleep 10  # the complete read is over well before this

ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
for p in "$connected" "$offline" "$bare"; do
  kill -0 "$p" 2>/dev/null || { echo "idle_cpu: a program ended early" >&2; exit 1; }
done
c0=$(ticks "$connected") o0=$(ticks "$offline") b0=$(ticks "$bare")
polls_before=$(grep -c '^> STATUS' "$work/unit.log" || true)
sleep "$seconds"
c1=$(ticks "$connected") o1=$(ticks "$offline") b1=$(ticks "$bare")
polls_after=$(grep -c '^> STATUS' "$work/unit.log" || true)
awk -v c=$((c1 - c0)) -v o=$((o1 - o0)) -v b=$((b1 - b0)) -v hz="$hz" -v s="$seconds" \
  -v p=$((polls_after - polls_before)) -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
  function pct(t) { return 100 * t / hz / s }
  function ratio(t) { return b > 0 ? sprintf("%.2f x", t / b) : "n/a (bare used no measurable time)" }
  BEGIN {
    printf "CPU over %d s, %% of one core (load %s):\n", s, load
    printf "  configurator connected: %.2f%% (%d STATUS polls), ratio to bare %s\n", pct(c), p, ratio(c)
    printf "  configurator offline:   %.2f%%, ratio to bare %s\n", pct(o), ratio(o)
    printf "  bare window:            %.2f%%\n", pct(b)
  }'
