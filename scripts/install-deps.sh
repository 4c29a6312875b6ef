#!/usr/bin/env bash
# Installs the Debian packages one kind of work on Lyrevale needs:
#   run      building the programs and running them (make build, run, edit)
#   package  the above and making the Debian package (make package)
#   test     the above and every test (make test, bench, fuzz)
# Skips what is installed; runs 'apt-get update' only when a package is missing.
# usage: scripts/install-deps.sh run|package|test
set -euo pipefail

run=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libopencc-dev libbz2-dev libopencc-data bzip2
  fonts-noto-cjk fonts-arphic-uming fonts-hanazono
  qt6-translations-l10n
  rime-data-zyenpheng unicode-data
)
package=(dpkg-dev file)
tests=(
  python3 bzip2 xvfb xauth xdotool imagemagick poppler-utils qt6-qpa-plugins
  xclip dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 stress-ng
  desktop-file-utils appstream lintian man-db
  libbenchmark-dev
  clang clang-format-14 clang-tidy-14 libclang-rt-14-dev
)

case "${1:-}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 run|package|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
