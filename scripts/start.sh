#!/usr/bin/env bash
# Starts one of the programs; without a display the program itself says so
# and how to start it on a virtual one.
set -euo pipefail
exec "$1"
