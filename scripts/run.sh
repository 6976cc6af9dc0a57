#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lodo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec "./${LODO_BUILD_DIR:-build}/lodo" "$@"
