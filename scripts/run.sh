#!/usr/bin/env bash
# Installs the dependencies, builds and starts Pictoforge. Arguments go to the program and
# are taken relative to the current folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target pictoforge
exec "$root/build/pictoforge" "$@"
