#!/usr/bin/env bash
# Installs every system package the build, the tests and the benchmarks need.
# Idempotent; run as root on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libtomlplusplus-dev nlohmann-json3-dev libfmt-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  xvfb xauth xdotool imagemagick
  libcpp-httplib-dev libwebsocketpp-dev libasio-dev chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Node.js for the browser tests, from Debian unless the machine already has one.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends nodejs npm
fi

# playwright-core drives Debian's Chromium: it never downloads a browser of its own.
cd "$(dirname "$0")/.."
if ! PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ls --depth=0 >/dev/null 2>&1; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
