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

dossier=$(mktemp -d)
pid="" xpid=""
trap 'kill "$pid" "$xpid" 2>/dev/null || true; rm -rf "$dossier"' EXIT

# A virtual X server of its own, on a display number the server itself picks
# and tells (-displayfd): other tests start servers at the same time, and a
# number chosen beforehand from the free ones (as xvfb-run -a does) can be
# taken by one of them in between.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dossier/numero" 2>"$dossier/xvfb" &
xpid=$!
for _ in $(seq 1 600); do
  [ "$(wc -l <"$dossier/numero")" -ge 1 ] && break # the number, then a newline
  kill -0 "$xpid" 2>/dev/null || { echo "smoke: Xvfb did not start" >&2; cat "$dossier/xvfb" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$dossier/numero" || { echo "smoke: Xvfb never told its display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dossier/numero")"
export XDG_CONFIG_HOME="$dossier/config" XDG_STATE_HOME="$dossier/state" XDG_RUNTIME_DIR="$dossier/run"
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

# Every step waits for what it should bring about (a window, a title, a
# change on the board, the board at rest), never for a fixed time, so a
# loaded machine only makes the test slower. Each wait gives up after a
# minute or two.

# Polls for a visible window whose title matches, for a minute or the
# tenths of a second given.
fenetre() {
  local id
  for _ in $(seq 1 "${2:-600}"); do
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
# How many windows of the game are shown: a menu that opens adds one.
fenetres() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
# Opens the menu whose title lies `decalage` menus right of the first one,
# once no other menu is open, and waits until it shows.
ouvrirMenu() {
  local avant essai
  avant=$(fenetres)
  for essai in $(seq 1 10); do
    xdotool mousemove --window "$W" 12 $((haut / 2)) click 1
    for _ in $(seq 1 50); do
      [ "$(fenetres)" -gt "$avant" ] && break 2
      sleep 0.1
    done
    [ "$essai" -lt 10 ] || return 1
  done
  for _ in $(seq 1 "${1:-0}"); do
    xdotool key Right
  done
}
# The board's pixels, as a checksum.
plateau() { import -window "$W" -crop "760x520+0+$haut" +repage rgb:- 2>/dev/null | md5sum; }
# Waits until the board has not changed for two seconds: the game is at
# rest (a level start's one-second look is shorter than that).
repos() {
  local avant="" maintenant stables=0
  for _ in $(seq 1 600); do
    maintenant=$(plateau)
    if [ "$maintenant" = "$avant" ]; then
      stables=$((stables + 1))
      [ "$stables" -ge 8 ] && return 0
    else
      stables=0
      avant=$maintenant
    fi
    sleep 0.25
  done
  return 1
}
# Waits until the board differs from the checksum given.
change() {
  for _ in $(seq 1 600); do
    [ "$(plateau)" != "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
titre() { xdotool getwindowname "$W" 2>/dev/null || true; }
largeur() { eval "$(xdotool getwindowgeometry --shell "$W")"; echo "$WIDTH"; }
# Waits until the window's width is (=) or is not (!=) the one given.
largeurDevient() {
  for _ in $(seq 1 600); do
    [ "$(largeur)" "$1" "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

"$programme" 2>"$dossier/stderr" &
pid=$!

W=$(fenetre '^Kwintel \[level 1\]$') || echec "no main window"
xdotool windowfocus --sync "$W" 2>/dev/null || xdotool windowfocus "$W"

# The menu bar takes the top of the window; the board comes below it, 13 rows
# of 40 pixels, then the status line of 22: whatever is left above is the menu.
eval "$(xdotool getwindowgeometry --shell "$W")"
haut=$((HEIGHT - 520 - 22))
[ "$haut" -gt 0 ] && [ "$haut" -lt 80 ] || echec "unexpected window height $HEIGHT"
cellule() { echo "$(((($1) - 1) * 40 + 20)) $((haut + (($2) - 1) * 40 + 20))"; }

# The level's one-second look and its fill.
repos || echec "the first level never came to rest"

# Select a gem, then swap it with its neighbour (a swap that makes no line is
# played and undone: either way the game runs a full turn).
xdotool mousemove --window "$W" $(cellule 10 7) click 1
xdotool mousemove --window "$W" $(cellule 10 8) click 1
repos || echec "the swap never came to rest"

# The same with the keyboard: the first arrow shows the cursor, Enter selects
# the gem under it (its halo shows), Right and Enter swap it with the next.
avant=$(plateau)
xdotool key Down
change "$avant" || echec "the first arrow showed no cursor"
avant=$(plateau)
xdotool key Return
change "$avant" || echec "Enter selected nothing under the keyboard's cursor"
xdotool key Right Return
repos || echec "the keyboard's swap never came to rest"

# F2: either swap may have won level 1, and above level 1 F2 asks first;
# Y answers yes. Back on level 1 in any case. A level start still under way
# ignores F2: it is pressed again until it is taken.
for essai in $(seq 1 10); do
  [ "$(titre)" = 'Kwintel [level 1]' ] && break
  xdotool key --clearmodifiers F2
  if Q=$(fenetre '^Kwintel$' 100); then
    xdotool windowfocus "$Q" 2>/dev/null || true
    xdotool key y
    disparue '^Kwintel$' || echec "the new game's question stayed open"
    xdotool windowfocus "$W" 2>/dev/null || true
  fi
  repos || echec "never at rest after F2"
  [ "$essai" -lt 10 ] || echec "F2 did not bring level 1 back: $(titre)"
done
# At level 1 F2 asks nothing; the new game's start comes to rest.
xdotool key F2
repos || echec "the new game never came to rest"

xdotool key F3
repos || echec "the hint never ended" # it flashes 2.5 s
xdotool key F9 F10

# Ctrl+F9 shows the debug panel, which widens the window, and hides it again.
large=$(largeur)
xdotool key ctrl+F9
largeurDevient != "$large" || echec "Ctrl+F9 showed no debug panel"
xdotool key ctrl+F9
largeurDevient = "$large" || echec "Ctrl+F9 did not hide the debug panel"

# About: the "?" menu, three to the right of the first one (Game, Options, View).
ouvrirMenu 3 || echec "the menus do not open"
xdotool key Down Return
A=$(fenetre '^About Kwintel$') || echec "no About dialog"
xdotool windowfocus "$A" 2>/dev/null || true
xdotool key Return
disparue '^About Kwintel$' || echec "the About dialog stayed open"

# Quit: the last item of the first menu.
xdotool windowfocus "$W" 2>/dev/null || true
ouvrirMenu 0 || echec "the menus do not open"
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
