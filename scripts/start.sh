#!/usr/bin/env bash
# Starts one of the programs, or explains how when there is no display to show it on.
set -euo pipefail
program=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so $(basename "$program") cannot open its window."
  echo "To start it on a virtual display instead:"
  echo "    xvfb-run -a -s '-screen 0 1024x768x24' $program"
  exit 1
fi
exec "$program"
