#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, each starting from its corpus in
# fuzz/corpus, several at a time; fails when one of them finds a crash, a leak, a hang or a
# sanitizer report. What it finds is kept in BUILD_DIR/fuzz-findings to reproduce it with
# "<target> <file>".
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS]      by default build-asan (scripts/test.sh
#                                              --sanitize makes it) and 30 seconds each
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-asan}
seconds=${2:-30}
source scripts/sanitizer_options.sh

shopt -s nullglob
targets=()
for target in "$build_dir"/fuzz/fuzz_*; do
  [[ -f $target && -x $target ]] && targets+=("$target")
done
((${#targets[@]} > 0)) || {
  echo "no fuzz targets in $build_dir/fuzz: build it with -DPF_FUZZ=ON" >&2
  exit 1
}

findings=$build_dir/fuzz-findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

# One target: new inputs go to a scratch folder, the corpus in the tree is only read.
fuzz() {
  local target=$1 name
  name=$(basename "$target")
  local options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048
                 -artifact_prefix="$findings/$name-" -print_final_stats=1)
  [[ $name == fuzz_text_to_binary ]] && options+=(-dict=fuzz/object_text.dict)
  mkdir -p "$work/$name"
  if "$target" "${options[@]}" "$work/$name" "fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" |
      grep -o '[0-9]*$') runs, nothing found"
  else
    echo "$name: FAILED" >&2
    tail -n 40 "$work/$name.log" >&2
    return 1
  fi
}

status=0
running=0
for target in "${targets[@]}"; do
  if ((running >= $(nproc))); then
    wait -n || status=1
    ((running--))
  fi
  fuzz "$target" &
  ((++running))
done
while ((running > 0)); do
  wait -n || status=1
  ((running--))
done
exit $status
