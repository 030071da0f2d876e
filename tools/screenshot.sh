#!/usr/bin/env bash
# Pictures of the configurator's windows for review, taken on a virtual
# display: the main window offline and connected to the simulated unit, the
# start-up windows, and every modal dialog the window set registers, in
# English and in German. Usage: tools/screenshot.sh [OUTDIR] (default build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
bin=${CONFIGURATOR_BIN:-build/bin}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
sleep 1

shot() {  # name
  # The root window is black but for ours: trim it to the window.
  import -window root "$work/root.png"
  /usr/bin/convert "$work/root.png" -trim +repage "$out/$1.png"
  echo "$out/$1.png"
}

# The sample channel plans into a config folder, where none is there yet.
plans() {  # folder
  mkdir -p "$1"
  for plan in transponder.ini terrestrial.ini; do
    [ -e "$1/$plan" ] || cp "resources/$plan" "$1/$plan"
  done
}

run() {  # language mode
  local lang=$1 mode=$2 data="$work/$1-$2"
  mkdir -p "$data/Tamsu Configurator/config"
  plans "$data/Tamsu Configurator/config"
  printf '[config]\r\nlanguage=%s\r\nlanguageselect=0\r\nsplash=0\r\n' "$lang" >"$data/Tamsu Configurator/config/config.ini"
  local map="" unit=""
  if [ "$mode" = connected ]; then
    "$bin/unitsim" --pty "$data/unit" --profile twin >/dev/null &
    unit=$!
    pids+=("$unit")
    for _ in $(seq 50); do [ -e "$data/unit" ] && break; sleep 0.1; done
    map="1=$data/unit"
  else
    map="1=$data/none"
  fi
  CONFIGURATOR_DATA_DIR="$data" CONFIGURATOR_SERIAL_MAP="$map" CONFIGURATOR_UNATTENDED=1 \
    XDG_RUNTIME_DIR="$data" XDG_CONFIG_HOME="$data/xdg" "$bin/configurator" 2>/dev/null &
  local app=$!
  sleep "${SHOT_DELAY:-6}"
  shot "main-$mode-$lang"
  # The second channel: a click on its input tab, the second tab of the bar
  # at the window's top left, switches both panels.
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -1 || true)
  if [ -n "$window" ]; then
    xdotool mousemove --window "$window" 210 37 click 1
    sleep 2
    shot "main-$mode-B-$lang"
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  if [ -n "$unit" ]; then kill "$unit" 2>/dev/null || true; fi
}

for lang in eng deu; do
  for mode in offline connected; do run "$lang" "$mode"; done
done

# The application windows: the splash during its hold and the language wizard
# from a real start, the modal dialogs from tools/showwindow (no start-up path
# opens them without a click).
start_only() {  # name settings delay
  local data="$work/$1"
  mkdir -p "$data/Tamsu Configurator/config"
  printf '[config]\r\n%b' "$2" >"$data/Tamsu Configurator/config/config.ini"
  CONFIGURATOR_DATA_DIR="$data" CONFIGURATOR_SERIAL_MAP="1=$data/none" CONFIGURATOR_UNATTENDED=1 \
    XDG_RUNTIME_DIR="$data" XDG_CONFIG_HOME="$data/xdg" "$bin/configurator" 2>/dev/null &
  local app=$!
  sleep "$3"
  shot "$1"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

# The fade takes a fraction of a second and the hold two: shoot inside the hold.
start_only splash 'language=eng\r\nlanguageselect=0\r\nsplash=1\r\n' "${SPLASH_DELAY:-1.2}"
for lang in eng deu; do
  start_only "language-$lang" "language=$lang\\r\\nlanguageselect=1\\r\\nsplash=0\\r\\n" "${SHOT_DELAY:-6}"
done
# A sanitizer build would count the desktop libraries' own leaks at exit.
plans "$work/plans"
dialogs=$(ASAN_OPTIONS=detect_leaks=0 "$bin/showwindow" --list -platform offscreen 2>/dev/null | grep -v -x -e frmMain -e frmSplash -e frmLanguage)
for name in $dialogs; do
  for lang in eng deu; do
    file="$out/$name-$lang.png"
    # The About box keeps its earlier name.
    [ "$name" = frmAbout ] && [ "$lang" = eng ] && file="$out/about.png"
    ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" "$name" --language "$lang" \
      --plans "$work/plans" --grab "$file" --after 1500 2>/dev/null
  done
done
# The CI slot view with a module its table knows and with one it does not.
for cam in known unknown; do
  for lang in eng deu; do
    ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" frmCommonInterface --language "$lang" \
      --cam "$cam" --grab "$out/frmCommonInterface-$cam-$lang.png" --after 1500 2>/dev/null
  done
done
# The CAM working-mode dialog in the advanced view.
for lang in eng deu; do
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" frmCamConfig --language "$lang" --advanced \
    --grab "$out/frmCamConfig-advanced-$lang.png" --after 1500 2>/dev/null
done

# The main window after a hand-over to a remote unit on USB port H (the
# widest of the Serial panel's links), and the file picker with Qt's own texts.
for lang in eng deu; do
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" frmMain --language "$lang" \
    --panel "Serial=NETWORK - USB[H]" --grab "$out/main-remote-H-$lang.png" --after 1500 2>/dev/null
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" filePicker --language "$lang" \
    --grab "$out/filePicker-$lang.png" --after 1500 2>/dev/null
done

# The remote-server dialog listing the simulated server's concentrators and
# the units of the first one.
"$bin/remotesim" --tcp 0 >"$work/remotesim.out" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do grep -q '^ready tcp' "$work/remotesim.out" 2>/dev/null && break; sleep 0.1; done
remote_port=$(sed -n 's/^ready tcp //p' "$work/remotesim.out")
for lang in eng deu; do
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work" "$bin/showwindow" frmRemote --language "$lang" \
    --server "127.0.0.1:$remote_port" --grab "$out/frmRemote-listing-$lang.png" --after "${REMOTE_DELAY:-4000}" 2>/dev/null
done
