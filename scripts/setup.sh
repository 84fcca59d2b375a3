#!/usr/bin/env bash
# Installs the Debian packages the build needs (when run as root), then configures and builds a preset.
# Usage: scripts/setup.sh [PRESET] [TARGET...]   (default: dev, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
shift || true
targets=("$@")

bash scripts/install.sh g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libglm-dev nlohmann-json3-dev \
  libfmt-dev libcli11-dev

cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" --target "${targets[@]}"
else
  cmake --build --preset "$preset"
fi
