#!/usr/bin/env bash
# The configurator's processor use while it sits connected to a unit and
# polls it: the simulated two-input unit on a pseudo-terminal, the window
# offscreen, CPU time over a window of SECONDS (default 60) after the read.
# Usage: tools/idle_cpu.sh [BINDIR]   (default build/bin; use a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
seconds=${SECONDS_WINDOW:-60}
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/data/Tamsu Configurator/config"
printf '[config]\r\nlanguageselect=0\r\nsplash=0\r\n' >"$work/data/Tamsu Configurator/config/config.ini"
"$bin/unitsim" --pty "$work/unit" --profile twin --log "$work/unit.log" >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -e "$work/unit" ] && break; sleep 0.1; done

QT_QPA_PLATFORM=offscreen CONFIGURATOR_DATA_DIR="$work/data" CONFIGURATOR_SERIAL_MAP="1=$work/unit" \
  CONFIGURATOR_UNATTENDED=1 XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/xdg" \
  "$bin/configurator" >/dev/null 2>&1 &
app=$!
pids+=("$app")
sleep 10  # the complete read is over well before this

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks "$app")
polls_before=$(grep -c '^> STATUS' "$work/unit.log" || true)
sleep "$seconds"
after=$(ticks "$app")
polls_after=$(grep -c '^> STATUS' "$work/unit.log" || true)
awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" -v p=$((polls_after - polls_before)) \
  'BEGIN { printf "configurator CPU: %.2f%% of one core over %d s (%d STATUS polls)\n", 100 * (a - b) / hz / s, s, p }'
