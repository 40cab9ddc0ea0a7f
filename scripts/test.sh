#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the whole test suite.
#   scripts/test.sh              optimised build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in
#                                build-asan/, made with clang so that it also holds the
#                                libFuzzer targets (scripts/fuzz.sh runs them)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

case ${1:-} in
  "")
    build_dir=build
    options=(-DCMAKE_BUILD_TYPE=Release)
    ;;
  --sanitize)
    build_dir=build-asan
    options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
             -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DPF_SANITIZE=ON -DPF_FUZZ=ON -DPF_BENCH=OFF)
    source scripts/sanitizer_options.sh
    ;;
  *)
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
