#!/usr/bin/env bash
# Builds the programs for /usr in a build of their own and makes the Debian
# package from it with CPack. Prints the package's path last.
# usage: scripts/make-package.sh BUILD_DIR
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLY_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/lyrevale_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/lyrevale_*.deb
