#!/usr/bin/env bash
# Plays N seeded headless fights in the sanitizer build and fails on any sanitizer report,
# crash, or fight whose report breaks the rules (tools/check_fight_report.py).
#   tools/soak.sh N [SEED]      (brings build/test up to date first)
set -uo pipefail
cd "$(dirname "$0")/.."
fights=${1:-5}
seed=${2:-1}
binary=build/test/crashmoor
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCRASHMOOR_SANITIZE=ON >/dev/null &&
  cmake --build build/test -j "$(nproc)" --target crashmoor >/dev/null || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
start=$(date +%s)
"$binary" --headless --fights "$fights" --seed "$seed" --save-dir "$work/save" --report "$work/report.jsonl" 2>"$work/stderr"
code=$?
if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr"; then
  grep -E -A20 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr" | head -60
  echo "soak: sanitizer report after $(($(date +%s) - start)) s"
  exit 1
fi
if [ "$code" -ne 0 ]; then
  tail -20 "$work/stderr"
  echo "soak: crashmoor exited with $code"
  exit 1
fi
python3 tools/check_fight_report.py "$work/report.jsonl" "$fights" || exit 1
echo "soak: $fights fights from seed $seed in $(($(date +%s) - start)) s, no sanitizer report"
