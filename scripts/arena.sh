#!/usr/bin/env bash
# Sets up, builds and runs the arena; arguments go to arena (default: the bundled scene).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dev >&2
exec build/dev/Apps/Arena/arena "$@"
