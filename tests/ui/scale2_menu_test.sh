#!/usr/bin/env bash
# At QT_SCALE_FACTOR=2 on a screen 1200 pixels high, under a window manager, the Setup menu of
# the game window centred on the screen opens below the menu bar and ends on the screen, and so
# does each of its submenus.
#   bash scale2_menu_test.sh PATH/TO/renju
# Exit status 77 (skipped) when a tool it needs is not installed.
set -u
source "$(dirname "$0")/x_session.sh"

SCREEN_W=1920
SCREEN_H=1200
start_display "${SCREEN_W}x${SCREEN_H}"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The game's shown popup menus, one "x y width height" line each.
popups() {
  for id in $(xdotool search --onlyvisible --class renju 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU' && inside_of "$id"
  done
}

(cd "$work" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 exec "$game" >/dev/null 2>&1) &
pids+=($!)
frame=""
for _ in $(seq 100); do
  frame=$(xdotool search --onlyvisible --name '^Renju - ' 2>/dev/null | head -1)
  [ -n "$frame" ] && break
  sleep 0.1
done
[ -n "$frame" ] || { echo "FAILED: no game window"; exit 1; }

# Centred, as window managers often place a new window.
read -r _ _ w h < <(inside_of "$frame")
xdotool windowmove --sync "$frame" $(((SCREEN_W - w) / 2)) $(((SCREEN_H - h) / 2)) 2>/dev/null
sleep 0.5
read -r fx fy fw fh < <(inside_of "$frame")
echo "game window inside: $fx,$fy ${fw}x$fh"
xdotool windowactivate --sync "$frame" 2>/dev/null
sleep 0.3

# Setup, then Setup > Level: each popup opens below the menu bar (at least 30 pixels, the bar's
# height at scale 2 being over 40, below the window's inside top) and ends on the screen.
xdotool key alt+s
sleep 1
for step in Setup Level; do
  shown=$(popups)
  [ -n "$shown" ] || fail "$step: no popup menu shown"
  while read -r x y pw ph; do
    [ -n "$x" ] || continue
    echo "$step: popup at $x,$y ${pw}x$ph"
    ((y >= fy + 30)) || fail "$step: the popup (top $y) covers the menu bar (window inside top $fy)"
    ((y + ph <= SCREEN_H)) || fail "$step: the popup runs off the screen (bottom $((y + ph)))"
  done <<<"$shown"
  xdotool key Right
  sleep 1
done

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "passed"
