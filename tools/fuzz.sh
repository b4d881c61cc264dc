#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer (clang, AddressSanitizer and UBSan) for a while.
#
#   tools/fuzz.sh TARGET SECONDS [JOBS]
#
# TARGET is content_loader, standings_text, paint_text or command_line. The inputs libFuzzer
# finds worth keeping grow in build/fuzz/corpus/TARGET (seeded from fuzz/seeds, the shipped
# content and fuzz/regressions); an input that fails is written to build/fuzz/faults/TARGET/
# and should become a file in fuzz/regressions/TARGET plus a case in the test tables.
# JOBS (default 1) runs that many fuzzing processes at once.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: tools/fuzz.sh TARGET SECONDS [JOBS]}"
seconds="${2:?usage: tools/fuzz.sh TARGET SECONDS [JOBS]}"
jobs="${3:-1}"
case "$target" in
  content_loader|standings_text|paint_text|command_line) ;;
  *) echo "unknown fuzz target '$target' (content_loader, standings_text, paint_text, command_line)" >&2; exit 2 ;;
esac
CXX_FUZZ="${CXX_FUZZ:-clang++-14}"
CC_FUZZ="${CC_FUZZ:-clang-14}"
build=build/fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRASHMOOR_SANITIZE=ON -DCRASHMOOR_LIBFUZZER=ON \
    -DCRASHMOOR_BENCH=OFF -DCMAKE_C_COMPILER="$CC_FUZZ" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" >/dev/null
fi
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-4}" --target "fuzz_$target"
corpus="$build/corpus/$target"
faults="$build/faults/$target"
mkdir -p "$corpus" "$faults"
seeds=(fuzz/seeds/$target fuzz/regressions/$target)
if [ "$target" = content_loader ]; then seeds+=(content); fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=4096 -max_len=200000
      -artifact_prefix="$faults/")
if [ -f "fuzz/dictionaries/$target.dict" ]; then args+=(-dict="fuzz/dictionaries/$target.dict"); fi
if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs" -ignore_crashes=1); fi
exec "$build/fuzz_$target" "${args[@]}" "$corpus" "${seeds[@]}"
