#!/usr/bin/env bash
# Sets up, builds only the arena and runs it; arguments go to arena (default: the bundled scene).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -x build/dev/Apps/Arena/arena ]]; then
  echo "arena.sh: first build of the arena (a few minutes; later builds take seconds)..." >&2
fi
# Ninja's status line ("[done/total]") is the progress line; on a terminal it updates in place.
NINJA_STATUS="[%f/%t %p] " scripts/setup.sh dev arena >&2
exec build/dev/Apps/Arena/arena "$@"
