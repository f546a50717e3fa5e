#!/usr/bin/env bash
# The calculator as a user first meets it, on an X server of its own that
# xvfb-run starts and stops: the window "Calculator - Tarquel" comes up, 12.5
# and 30 are typed into its two boxes, Plus gives 42.5 in the result box, and
# Exit ends the program with status 0. Each wait is for the thing itself,
# within a bound generous enough for a program under qemu-user, and a failure
# names what never came.
# Usage: sum_in_window.sh [COMMAND...]   (default: tarquel-calculator, from the PATH)
set -euo pipefail
if [[ -z ${SUM_IN_WINDOW_DISPLAY:-} ]]; then
  exec env SUM_IN_WINDOW_DISPLAY=yes xvfb-run --auto-servernum \
    --server-args="-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
(($#)) || set -- tarquel-calculator
command="$*"
bound=$((SECONDS + ${SUM_IN_WINDOW_BOUND:-180}))
fail() {
  echo "FAIL: $* (running $command)" >&2
  exit 1
}
program=
runtime=$(mktemp -d)
trap '[[ -z $program ]] || kill "$program" 2>/dev/null || true; rm -rf "$runtime"' EXIT
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" LC_ALL=C.UTF-8 "$@" &
program=$!

# Polls WHAT until it prints something, while the program runs.
wait_for() {
  local what=$1 got
  shift
  until got=$("$@" 2>/dev/null) && [[ -n $got ]]; do
    kill -0 "$program" 2>/dev/null || fail "the program ended before $what"
    ((SECONDS < bound)) || fail "$what never came"
    sleep 0.2
  done
  printf '%s' "$got"
}

window=$(wait_for "its window" xdotool search --onlyvisible --name '^Calculator - Tarquel$')
window=${window%%$'\n'*}
echo "PASS: the window came up: $(xdotool getwindowgeometry "$window" | tr -s ' \n' ' ')"
# The controls are clicked at their places, as a user would: the middle of
# each, in pixels at 96 dpi from its place in twips, from the top left of the
# client area, which is the window's lowest 185 pixels (2775 twips), below
# its menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove --sync $((X + $1)) $((Y + HEIGHT - 185 + $2)) click 1; }
click 128 20 # the first box
xdotool type --delay 30 12.5
click 128 124 # the second box
xdotool type --delay 30 30
click 64 52 # Plus
click 88 164 # the result box
xdotool key --delay 30 ctrl+a ctrl+c
result=$(wait_for "the result in the clipboard" xclip -o -selection clipboard)
[[ $result == 42.5 ]] || fail "12.5 Plus 30 gave '$result', not 42.5"
echo "PASS: 12.5 Plus 30 gave 42.5"

click 212 164 # Exit
until ! kill -0 "$program" 2>/dev/null; do
  ((SECONDS < bound)) || fail "Exit did not end the program"
  sleep 0.2
done
status=0
wait "$program" || status=$?
program=
((status == 0)) || fail "Exit ended the program with status $status"
echo "PASS: Exit ended the program"
