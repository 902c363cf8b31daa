#!/usr/bin/env bash
# Installs the system packages the project needs. Idempotent; run as root on Debian 12.
#   scripts/install-deps.sh editor   what building and running the editor needs
#   scripts/install-deps.sh [all]    that, and what the tests, the benchmarks and fuzzing need
set -euo pipefail

what="${1:-all}"
case "$what" in
  editor | all) ;;
  *)
    echo "usage: $0 [editor|all]" >&2
    exit 2
    ;;
esac

editor_packages=(
  build-essential cmake pkg-config ninja-build
  libtomlplusplus-dev nlohmann-json3-dev libfmt-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
)

test_packages=(
  git clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick
  libcpp-httplib-dev libwebsocketpp-dev libasio-dev chromium
)

packages=("${editor_packages[@]}")
if [ "$what" = all ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$what" = editor ]; then exit 0; fi

# Node.js for the browser tests, from Debian unless the machine already has one.
if ! command -v npm >/dev/null 2>&1; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends nodejs npm
fi

# playwright-core drives Debian's Chromium: it never downloads a browser of its own.
cd "$(dirname "$0")/.."
if ! PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ls --depth=0 >/dev/null 2>&1; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
