#!/usr/bin/env bash
# Builds the release preset's benchmarks and runs every one, then prints a short table of the
# figures each reports and fails when a benchmark did (a path that must not allocate allocated).
# Usage: scripts/bench.sh [benchmark filter]   (default: every benchmark)
set -uo pipefail
cd "$(dirname "$0")/.."
filter="${1:-.}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset release "${launcher[@]}" >/dev/null || exit 1
mapfile -t targets < <(for src in Bench/*.cpp; do echo "bench_$(basename "$src" .cpp)"; done)
cmake --build build/release -j4 --target "${targets[@]}" || exit 1

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
status=0
for target in "${targets[@]}"; do
  echo "== $target"
  if ! "build/release/Bench/$target" --benchmark_filter="$filter" --benchmark_format=json \
      --benchmark_out="$out/$target.json" --benchmark_out_format=json >/dev/null 2>"$out/$target.err"; then
    status=1
  fi
  grep -E "^FAILED|ERROR" "$out/$target.err" || true
done

python3 - "$out" <<'PY'
import glob, json, os, sys
rows = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    try:
        data = json.load(open(path))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "error_occurred",
                "error_message", "items_per_second"}
        counters = ", ".join(f"{k}={v:.4g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
        note = " ERROR: " + b["error_message"] if b.get("error_occurred") else ""
        rows.append((b["name"], f'{b["real_time"]:.4g} {b["time_unit"]}', counters + note))
width = max((len(r[0]) for r in rows), default=10)
print(f'\n{"benchmark":<{width}}  {"time":>12}  figures')
for name, time, counters in rows:
    print(f"{name:<{width}}  {time:>12}  {counters}")
PY
exit $status
