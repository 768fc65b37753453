#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshots of the real window that kwintel-sim cannot draw: the status
# line with the keyboard's cursor, the banner of a level won, the paused
# game's card, the help dialog, a game left at Quit and resumed at the next
# start.
# Each scene runs the game afresh on a virtual X server and is shot with
# ImageMagick's import, in English and in French, at 1x and (QT_SCALE_FACTOR)
# at 2x. Given kwintel-captures too, it adds the scenes that need a crafted
# board or frames 10 ms apart: no swap left, the reminder on the last cells,
# the levels window with a few records, a record beaten,
# a level-start note, the useful swap, a cascade's rewards and the gems
# falling.
# Usage: window-screenshots.sh <kwintel> <folder> [<kwintel-captures>]. The settings go to
# a scratch folder, never the user's own. The results are meant to be looked
# at before they are committed under docs/screenshots.
set -euo pipefail
programme=$(realpath "${1:?kwintel}")
sortie=$(realpath "${2:?folder}")
captures=${3:+$(realpath "$3")}

if [ -z "${KWINTEL_CAPTURES_DANS_X:-}" ]; then
  export KWINTEL_CAPTURES_DANS_X=1
  exec xvfb-run -a -s "-screen 0 1600x1400x24 -nolisten tcp" "$0" "$@"
fi
command -v import >/dev/null || { echo "window-screenshots: needs ImageMagick's import" >&2; exit 1; }

dossier=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dossier"' EXIT
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dossier/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fenetre() {
  local id
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  echo "window-screenshots: no window '$1'" >&2
  return 1
}

# lancer LANGUE NIVEAU ECHELLE: a fresh game on that level; sets W.
lancer() {
  export XDG_CONFIG_HOME="$dossier/config-$RANDOM" XDG_STATE_HOME="$dossier/state-$RANDOM"
  mkdir -p "$XDG_CONFIG_HOME/Kwintel"
  printf '[General]\nLangue=%s\nNiveau_v1-1=%s\nFacile=0\nRapide=0\nSon=0\n' "$1" "$2" \
    >"$XDG_CONFIG_HOME/Kwintel/Kwintel.conf"
  QT_SCALE_FACTOR=$3 "$programme" 2>/dev/null &
  pid=$!
  W=$(fenetre "^Kwintel \\[(level|niveau) $2\\]$")
  xdotool windowfocus --sync "$W" 2>/dev/null || xdotool windowfocus "$W"
  sleep 4 # the level's one-second look and its fill
}
arreter() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }

for langue in 2 1; do
  suffixe=$([ "$langue" = 1 ] && echo fr || echo en)
  for echelle in 1 2; do
    fin=$([ "$echelle" = 2 ] && echo "-2x" || true)

    # Level 23, with locks: the status line says it all; the keyboard's
    # cursor a few cells from the middle.
    lancer "$langue" 23 "$echelle"
    sleep 6 # past the level's goal
    xdotool mousemove 1590 1390
    xdotool key Down Down Right Right
    sleep 0.5
    import -window "$W" "$sortie/window-status-$suffixe$fin.png"
    arreter

    # Level 1 and the robot: the banner shows as the title names level 2.
    lancer "$langue" 1 "$echelle"
    xdotool key F4
    fenetre "^Kwintel \\[(level|niveau) 2\\]$" >/dev/null
    sleep 0.3
    import -window "$W" "$sortie/window-banner-$suffixe$fin.png"
    arreter

    # Paused: the card over the board.
    lancer "$langue" 5 "$echelle"
    xdotool key p
    sleep 0.5
    import -window "$W" "$sortie/pause-$suffixe$fin.png"
    arreter

    # The game resumes where the player left it: the board after a few of the
    # robot's swaps as Quit finds it, and as the next start shows it.
    lancer "$langue" 12 "$echelle"
    xdotool key F4
    sleep 2.5
    xdotool key F4
    sleep 3
    xdotool mousemove 1590 1390
    sleep 0.5
    import -window "$W" "$sortie/resume-before-$suffixe$fin.png"
    xdotool key ctrl+q
    wait "$pid" 2>/dev/null || true
    QT_SCALE_FACTOR=$echelle "$programme" 2>/dev/null &
    pid=$!
    W=$(fenetre "^Kwintel \\[(level|niveau) 12\\]$")
    sleep 2
    xdotool mousemove 1590 1390
    sleep 0.5
    import -window "$W" "$sortie/resume-after-$suffixe$fin.png"
    arreter

    # How to play.
    lancer "$langue" 1 "$echelle"
    xdotool key F1
    A=$(fenetre '^(How to play|Comment jouer)$')
    sleep 0.5
    import -window "$A" "$sortie/help-$suffixe$fin.png"
    arreter

    if [ -n "$captures" ]; then
      XDG_CONFIG_HOME="$dossier/config-$RANDOM" QT_SCALE_FACTOR=$echelle \
        "$captures" "$sortie" "$suffixe" "$fin" 2>/dev/null
    fi
  done
done
echo "window-screenshots: written to $sortie"
