#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Kwintel beside its peers, Gweled and KDiamond where installed
# (`apt-get install gweled kdiamond`; they are only measured, never linked):
# per program the median start to a mapped window, resident memory 6 s after
# the start and idle CPU over the next 20 s, then Kwintel's ratios to each.
# Beside them runs the build's Qt floor (kwintel-qt-floor: a bare Qt window
# shaped like the game's), with its own ratios to the peers: the share of a
# gap that is the toolkit's, not the game's.
# Every program runs ROUNDS times (3 by default), interleaved, on a virtual X
# display (Xvfb) with a window manager (openbox), each under dbus-run-session
# with a home of its own. Run as root on Debian, it installs the display, the
# window manager and D-Bus when they are missing.
#
#   bench/compare-peers.sh [path/to/kwintel]      (make compare)
set -eu

kwintel=${1:-build/kwintel}
here=$(dirname "$0")
[ -x "$kwintel" ] || { echo "compare: no program at $kwintel (make build first)" >&2; exit 2; }

missing=
command -v Xvfb >/dev/null || missing="$missing xvfb"
command -v openbox >/dev/null || missing="$missing openbox"
command -v dbus-run-session >/dev/null || missing="$missing dbus-bin"
command -v python3 >/dev/null || missing="$missing python3"
command -v xprop >/dev/null || missing="$missing x11-utils"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >/dev/null
    else
        echo "compare: missing$missing (apt-get install$missing)" >&2
        exit 2
    fi
fi

programs="kwintel=$(realpath "$kwintel")"
# The same build's bare Qt window: what the toolkit costs before any game.
floor=$(dirname "$kwintel")/kwintel-qt-floor
if [ -x "$floor" ]; then
    programs="$programs qt-floor=$(realpath "$floor")"
else
    echo "compare: no $floor (a build with the benchmarks has it); the Qt floor is left out" >&2
fi
for peer in gweled kdiamond; do
    # Debian puts games in /usr/games, which not every PATH holds.
    path=$(PATH="$PATH:/usr/games" command -v $peer || true)
    if [ -n "$path" ]; then
        programs="$programs $peer=$path"
    else
        echo "compare: $peer is not installed (apt-get install $peer); left out" >&2
    fi
done

# A free display number, the server, and the window manager on it.
display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM
export DISPLAY=:$display
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
wm=$!
# The window manager takes the root window before the first program starts.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# No sound card is needed: every program runs with whatever audio it finds.
python3 "$here/compare_peers.py" $programs
