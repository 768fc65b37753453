#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a real window, on a virtual X server, played through the mouse
# and the keyboard as a player would: select and swap with the mouse, then
# with the arrow keys and Enter, F2, F3, F9, F10,
# Ctrl+F9 twice, About opened and closed, Quit from the menu. It must end
# with status 0, save the four settings, and give no Qt warning but the one
# about a missing audio device. Run by CTest: Fumee.sh <kwintel>.
# The settings go to a scratch folder, never the user's own.
set -euo pipefail
programme=${1:?kwintel}

if [ -z "${KWINTEL_FUMEE_DANS_X:-}" ]; then
  export KWINTEL_FUMEE_DANS_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

dossier=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dossier"' EXIT
export XDG_CONFIG_HOME="$dossier/config" XDG_RUNTIME_DIR="$dossier/run"
mkdir -p "$XDG_CONFIG_HOME/Kwintel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# English menus, level 1, both options off: a known start.
printf '[General]\nLangue=2\nNiveau_v1-1=1\nFacile=0\nRapide=0\n' \
  >"$XDG_CONFIG_HOME/Kwintel/Kwintel.conf"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

echec() {
  echo "smoke: $*" >&2
  echo "--- kwintel's stderr:" >&2
  cat "$dossier/stderr" >&2 || true
  exit 1
}

# Polls for a visible window whose title matches, for up to 60 s.
fenetre() {
  local id
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits until no visible window matches the title any more.
disparue() {
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# Gives the events just sent time to reach the game before the next ones.
pause() { sleep "${1:-0.5}"; }

"$programme" 2>"$dossier/stderr" &
pid=$!

W=$(fenetre '^Kwintel \[level 1\]$') || echec "no main window"
xdotool windowfocus --sync "$W" 2>/dev/null || xdotool windowfocus "$W"
# The level's one-second look and its fill.
pause 4

# The menu bar takes the top of the window; the board comes below it, 13 rows
# of 40 pixels, then the status line of 22: whatever is left above is the menu.
eval "$(xdotool getwindowgeometry --shell "$W")"
haut=$((HEIGHT - 520 - 22))
[ "$haut" -gt 0 ] && [ "$haut" -lt 80 ] || echec "unexpected window height $HEIGHT"
cellule() { echo "$(((($1) - 1) * 40 + 20)) $((haut + (($2) - 1) * 40 + 20))"; }

# Select a gem, then swap it with its neighbour (a swap that makes no line is
# played and undone: either way the game runs a full turn).
xdotool mousemove --window "$W" $(cellule 10 7) click 1
pause
xdotool mousemove --window "$W" $(cellule 10 8) click 1
pause 3

# The same with the keyboard: the first arrow shows the cursor, Enter selects
# the gem under it (its halo shows), Right and Enter swap it with the next.
# Where ImageMagick's import is missing the keys are played unchecked.
plateau() { import -window "$W" -crop "760x520+0+$haut" +repage rgb:- | md5sum; }
xdotool key Down; pause
avant=$(command -v import >/dev/null && plateau || true)
xdotool key Return; pause
if command -v import >/dev/null; then
  [ "$(plateau)" != "$avant" ] || echec "Enter selected nothing under the keyboard's cursor"
fi
xdotool key Right Return
pause 3

# F2: either swap may have won level 1, and above level 1 F2 asks first;
# Y answers yes. Back on level 1 in any case.
xdotool key --clearmodifiers F2
for _ in $(seq 1 20); do
  Q=$(xdotool search --onlyvisible --name '^Kwintel$' 2>/dev/null | head -n 1 || true)
  if [ -n "$Q" ]; then
    xdotool windowfocus "$Q" 2>/dev/null || true
    pause 0.3
    xdotool key y
    break
  fi
  sleep 0.1
done
pause 4                       # the new game's level start
xdotool key F3; pause 3       # the hint flashes 2.5 s
xdotool key F9; pause
xdotool key F10; pause
xdotool key ctrl+F9; pause
xdotool key ctrl+F9; pause

# About: the "?" menu, two to the right of the first one.
xdotool mousemove --window "$W" 12 $((haut / 2)) click 1
pause
xdotool key Right Right; pause
xdotool key Down Return
A=$(fenetre '^About Kwintel$') || echec "no About dialog"
xdotool windowfocus "$A" 2>/dev/null || true
pause
xdotool key Return
disparue '^About Kwintel$' || echec "the About dialog stayed open"
pause

# Quit: the last item of the first menu.
xdotool windowfocus "$W" 2>/dev/null || true
xdotool mousemove --window "$W" 12 $((haut / 2)) click 1
pause
xdotool key Up Return

statut=0
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && echec "still running 30 s after Quit"
wait "$pid" || statut=$?
[ "$statut" -eq 0 ] || echec "exit status $statut"

reglages="$XDG_CONFIG_HOME/Kwintel/Kwintel.conf"
for attendu in 'Langue=2' 'Niveau_v1-1=1' 'Facile=1' 'Rapide=1'; do
  grep -qx "$attendu" "$reglages" || { cat "$reglages" >&2; echec "settings lack $attendu"; }
done

# Qt's warnings, but for the missing audio device.
autres=$(grep -v -i -E 'audio|pulse|alsa|pipewire' "$dossier/stderr" || true)
[ -z "$autres" ] || echec "unexpected messages on stderr"
echo "smoke: played, closed from the menu, settings saved"
