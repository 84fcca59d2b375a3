#!/usr/bin/env bash
# Installs the Debian packages the build needs (when run as root), then configures and builds a preset.
# Usage: scripts/setup.sh [PRESET] [TARGET...]   (default: dev, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
shift || true
targets=("$@")

packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" --target "${targets[@]}"
else
  cmake --build --preset "$preset"
fi
