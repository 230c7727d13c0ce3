#!/usr/bin/env bash
# Configures and builds the suite into build/ (executables in build/bin/);
# arguments go to the build, e.g. --target growvi.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" "$@"
