#!/usr/bin/env bash
# Installs the dependencies, builds and starts Pictoforge. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target pictoforge
exec build/pictoforge "$@"
