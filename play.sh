#!/usr/bin/env bash
# Installs what is missing, builds the release game in build/release and starts it.
# Arguments are passed on to crashmoor (try --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh >&2
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCRASHMOOR_BENCH=ON >/dev/null
cmake --build build/release --target crashmoor -j "$(nproc)" >&2
exec build/release/crashmoor "$@"
