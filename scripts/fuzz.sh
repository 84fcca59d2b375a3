#!/usr/bin/env bash
# Builds the loader fuzzer with clang (installing clang and libFuzzer when run as root, as setup.sh
# does) and runs it for SECONDS (default 60) over seeds from Content/ and Tests/Data/.
# Usage: scripts/fuzz.sh [SECONDS]
# A crash is saved under build/fuzz/crashes/; once mended, copy it into Tests/Data/Fuzz/ so the default
# suite replays it for good.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2
  exit 2
fi

bash scripts/install.sh clang libclang-rt-14-dev cmake ninja-build libgtest-dev libgmock-dev libglm-dev nlohmann-json3-dev \
  libfmt-dev libcli11-dev

build=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTRANE_FUZZ=ON -DVELTRANE_BENCH=OFF "${launcher[@]}" >/dev/null
NINJA_STATUS="[%f/%t %p] " cmake --build "$build" --target fuzz_loader >&2

# Seeds: every content file under its own name, and every test file in place of a content file of the
# same class (a scene in place of the duel).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/crashes"
n=0
while IFS= read -r file; do
  rel="${file#Content/}"
  { printf '%s\n' "$rel"; cat "$file"; } >"$seeds/content-$((n++))"
done < <(find Content -name '*.json' | sort)
type_of() { grep -m1 -oE '"\$type": *"[A-Za-z0-9_]+"' "$1" | sed -E 's/.*"([A-Za-z0-9_]+)"$/\1/' || true; }
while IFS= read -r file; do
  target=""
  if grep -q '"m_Objects"' "$file"; then
    target="Scenes/Default.json"
  else
    type="$(type_of "$file")"
    if [[ -n "$type" ]]; then
      match="$(grep -rlE "\"\\\$type\": *\"$type\"" Content --include='*.json' | sort | head -n1 || true)"
      [[ -n "$match" ]] && target="${match#Content/}"
    fi
  fi
  [[ -z "$target" ]] && continue
  { printf '%s\n' "$target"; cat "$file"; } >"$seeds/data-$((n++))"
done < <(find Tests/Data -name '*.json' | sort)

# The dictionary: the stored field names, the reference keys and every registered class name.
dict="$build/loader.dict"
{
  printf '%s\n' '"$type"' '"$asset"' '"$object"'
  grep -rhoE '"m_[A-Za-z0-9_]+"' Engine Framework Melee Behavior TouchControls ScriptingNodes AppShell --include='*.cpp' --include='*.h'
  grep -rhoE '>\("[A-Za-z0-9_]+"' Engine Framework Melee Behavior TouchControls ScriptingNodes AppShell --include='*.cpp' | sed -E 's/^>\(//'
} | sort -u | sed -E 's/"/\\"/g; s/^(.*)$/"\1"/' >"$dict"

echo "fuzz.sh: fuzzing the loaders for ${seconds}s ($n seeds, $(wc -l <"$dict") dictionary words)" >&2
# The entropic schedule spends most of the time bookkeeping the many features a whole scene run has.
if ! "$build/Fuzz/fuzz_loader" "$build/corpus" "$seeds" -dict="$dict" -max_total_time="$seconds" -timeout=10 -entropic=0 \
  -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$build/crashes/" -print_final_stats=1; then
  echo "fuzz.sh: the fuzzer found a fault; its input is in $build/crashes/ (see the lines above)" >&2
  exit 1
fi
