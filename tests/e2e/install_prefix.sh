#!/usr/bin/env bash
# Configures a build of the programs for PREFIX, builds it and installs it
# there afresh.
# usage: tests/e2e/install_prefix.sh SOURCE_DIR BUILD_DIR PREFIX
set -euo pipefail
source=$1
build=$2
prefix=$3

cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLY_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -rf "$prefix"
cmake --install "$build" >/dev/null
