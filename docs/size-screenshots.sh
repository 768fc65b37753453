#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The board at its three sizes and full screen, on virtual screens of
# 1920 x 1080 and 3840 x 2160 (one Xvfb each, no window manager): the window
# at Normal, Large and Huge (where the screen holds it), the View menu open
# where Huge cannot fit, and the whole screen in full screen (F11), in
# English. Each scene runs the game afresh, its settings in a scratch folder,
# and is shot with ImageMagick's import.
# Usage: size-screenshots.sh <kwintel> <folder>. The results are meant to be
# looked at before they are committed under docs/screenshots.
set -euo pipefail
programme=$(realpath "${1:?kwintel}")
sortie=$(realpath "${2:?folder}")

if [ -z "${KWINTEL_ECRAN:-}" ]; then
  for ecran in 1920x1080 3840x2160; do
    KWINTEL_ECRAN=$ecran xvfb-run -a -s "-screen 0 ${ecran}x24 -nolisten tcp" "$0" "$@"
  done
  echo "size-screenshots: written to $sortie"
  exit 0
fi
command -v import >/dev/null || { echo "size-screenshots: needs ImageMagick's import" >&2; exit 1; }

dossier=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dossier"' EXIT
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dossier/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fenetre() {
  local id
  for _ in $(seq 1 1200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  echo "size-screenshots: no window '$1'" >&2
  return 1
}

# lancer TAILLE: a fresh game on level 23 (layers and locks) at that size
# (its percentage); sets W.
lancer() {
  export XDG_CONFIG_HOME="$dossier/config-$RANDOM"
  mkdir -p "$XDG_CONFIG_HOME/Kwintel"
  printf '[General]\nLangue=2\nNiveau_v1-1=23\nFacile=0\nRapide=0\nSon=0\nTaillePlateau=%s\n' \
    "$1" >"$XDG_CONFIG_HOME/Kwintel/Kwintel.conf"
  "$programme" 2>/dev/null &
  pid=$!
  W=$(fenetre '^Kwintel \[level 23\]$')
  xdotool windowfocus --sync "$W" 2>/dev/null || xdotool windowfocus "$W"
  sleep 4 # the level's one-second look and its fill
  sleep 6 # past the level's goal
}
arreter() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }

ecran=$KWINTEL_ECRAN
largeur=${ecran%x*}
hauteur=${ecran#*x}
for taille in normal:100 large:150 huge:200; do
  nom=${taille%:*}
  lancer "${taille#*:}"
  # The pointer off the board, in the screen's corner.
  xdotool mousemove $((largeur - 2)) $((hauteur - 2))
  sleep 0.3
  largeurFenetre=$(xdotool getwindowgeometry "$W" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  if [ "$nom" = huge ] && [ "$largeurFenetre" -lt 1520 ]; then
    # Too tall for this screen: the View menu shows why Huge is greyed out.
    xdotool key alt+v
    sleep 0.5
    import -window root "$sortie/size-view-menu-$ecran.png"
  else
    import -window "$W" "$sortie/size-$nom-$ecran.png"
  fi
  arreter
done

# Full screen: the largest board that fits, centred, menus and status line kept.
lancer 100
xdotool mousemove $((largeur - 2)) $((hauteur - 2))
xdotool key F11
sleep 2
import -window root "$sortie/fullscreen-$ecran.png"
arreter
