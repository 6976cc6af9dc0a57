#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/lodo_<version>_<arch>.deb (see README, "Install").
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${LODO_BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target package
ls "$BUILD_DIR"/lodo_*.deb
