#!/usr/bin/env bash
# Installs the Debian packages Lodo needs (only those missing), then configures
# and builds the project in ./build. Safe to run again at any time.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libsodium-dev libcurl4-openssl-dev zlib1g-dev libqpdf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth unzip openssl python3 imagemagick locales wx3.2-i18n
  dpkg-dev desktop-file-utils appstream file
  clang libclang-rt-14-dev
  python3-gi gir1.2-atspi-2.0 at-spi2-core dbus
  # xmllint: the tests validate the index.xml of the Z3 export against the grammar of its DTD
  libxml2-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The German locale, in which users run the program: the tests check that
# amounts are read and written the same way under it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8"
fi

# scripts/sanitize.sh needs the packages only; it builds a configuration of its own.
if [ -n "${LODO_SETUP_PACKAGES_ONLY:-}" ]; then
  exit 0
fi

BUILD_DIR="${LODO_BUILD_DIR:-build}"
# LODO_WERROR=ON (CI) makes every compiler warning an error.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${LODO_BUILD_TYPE:-RelWithDebInfo}" -DLODO_WERROR="${LODO_WERROR:-OFF}"
cmake --build "$BUILD_DIR" -j "$(nproc)"
