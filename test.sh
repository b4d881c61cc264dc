#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan in build/test,
# runs every test and checks all content.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# Every include follows the README's order of folders (first: it takes a moment, a build minutes).
python3 tools/check_layers.py
# Line tables (-g1) are all the sanitizers' stack traces need; full debug information would
# cost a sixth more compile time. The build is free of warnings, and a new one fails it.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCRASHMOOR_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCRASHMOOR_WERROR=ON >/dev/null
cmake --build build/test -j "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build/test && ctest --output-on-failure -j "$(nproc)")
python3 tools/make_content.py --check
build/test/crashmoor --check-content
# A short soak: seeded fights in the sanitizer build, every report line checked.
tools/soak.sh 3 1
echo "All tests passed."
