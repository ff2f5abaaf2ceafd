#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each of them
# for a bounded time, keeping what they find new in the corpora.
#
#   fuzz/run.sh [--time SECONDS] [--jobs N] [--corpus DIR] [TARGET...]
#
#   --time     seconds per target (default 600)
#   --jobs     targets run at once (default 4)
#   --corpus   where the corpora live (default fuzz/corpus, outside git):
#              DIR/<target>/ the kept corpus, DIR/seeds/<target>/ the seeds
#              made from the conformance samples, DIR/artifacts/<target>/
#              the inputs of findings, DIR/logs/<target>.log the output
#   TARGET     fuzz_archive, fuzz_entry_<kind>, fuzz_date, fuzz_number,
#              fuzz_guid (default: every target)
#
# The samples are taken from BCF_CONFORMANCE_DIR, else ../shared/conformance
# beside the checkout; without them the targets start from their corpora
# alone, unless BCF_REQUIRE_CONFORMANCE is set. Exits 1 when a target
# reports a finding (a crash, a sanitizer report, a failed round trip, a
# timeout or running out of memory): its input is in DIR/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=4
corpus=fuzz/corpus
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --corpus) corpus=$2; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    -*) echo "fuzz/run.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(fuzz_archive)
  for kind in markup viewpoint project extensions documents version schema; do
    targets+=("fuzz_entry_$kind")
  done
  targets+=(fuzz_date fuzz_number fuzz_guid)
fi

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBCF_FUZZ=ON -DBCF_BUILD_TESTS=OFF \
  -DBCF_BUILD_BENCH=OFF -DBCF_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j6 --target bcf_fuzz

conformance=${BCF_CONFORMANCE_DIR:-../shared/conformance}
mkdir -p "$corpus/seeds" "$corpus/logs"
if [ -d "$conformance/samples" ]; then
  "$build/fuzz/bcf_fuzz_seeds" "$conformance" "$corpus/seeds"
elif [ -n "${BCF_REQUIRE_CONFORMANCE:-}" ] && [ "${BCF_REQUIRE_CONFORMANCE}" != 0 ]; then
  echo "fuzz/run.sh: no samples in $conformance (set BCF_CONFORMANCE_DIR)" >&2
  exit 1
else
  echo "fuzz/run.sh: no samples in $conformance; running from the corpora alone" >&2
fi

declare -A running=()
failed=()

# Waits for one running target and records its outcome.
reap() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "== fuzz: $target FAILED (exit $status), log $corpus/logs/$target.log"
    tail -n 40 "$corpus/logs/$target.log" | sed "s/^/   $target: /"
  else
    echo "== fuzz: $target ok: $(grep -E '^(Done|stat::number_of_executed_units)' \
      "$corpus/logs/$target.log" | tail -n 1)"
  fi
}

for target in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/$target" ]; then
    echo "fuzz/run.sh: no target $target" >&2
    exit 2
  fi
  while [ "${#running[@]}" -ge "$jobs" ]; do reap; done
  mkdir -p "$corpus/$target" "$corpus/seeds/$target" "$corpus/artifacts/$target"
  echo "== fuzz: $target for $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$corpus/artifacts/$target/" \
    "$corpus/$target" "$corpus/seeds/$target" \
    >"$corpus/logs/$target.log" 2>&1 &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do reap; done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "== fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "== fuzz: no findings"
