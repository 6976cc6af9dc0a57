#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (core tests
# headless, GUI tests under Xvfb); ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cd "${LODO_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
