#!/usr/bin/env bash
# Runs a display test driver on a virtual X server of its own:
#   run_under_xvfb.sh DRIVER.py PROGRAM...
# Exits 77 (CTest's "skipped") with the reason when the server or xdotool cannot be had.
set -euo pipefail

for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: '$tool' is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

# Debian's Python, which has the PyGObject the drag source needs.
exec xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$@"
