#!/usr/bin/env bash
# Starts one of the programs, or explains how when there is no display to show it on.
set -euo pipefail
program=$1

no_display() {
  echo "$1, so $(basename "$program") cannot open its window."
  echo "To start it on a virtual display instead (xvfb-run is in the Debian package xvfb):"
  echo "    xvfb-run -a -s '-screen 0 1024x768x24' $program"
  exit 1
}

# A platform chosen by hand (offscreen, wayland, ...) is the user's business;
# otherwise Qt draws on X, and a display it cannot reach makes it abort.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    no_display "There is no display here (DISPLAY is not set)"
  elif ! xdpyinfo >/dev/null 2>&1; then
    no_display "The display $DISPLAY cannot be reached"
  fi
fi
exec "$program"
