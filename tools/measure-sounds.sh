#!/usr/bin/env bash
# Measures every sound under content/Sound/ with sox: peak, RMS and first-150-ms RMS level
# (dBFS; the attack of a one-shot), DC offset, sox's rough frequency (Hz), length, the share of energy below 250 Hz and above 1.5 kHz (dB relative to the whole), and
# for loops (engines, nitro, screech, music tracks) the jump across the loop seam compared
# with the mean and largest step inside the clip (seam/mean/max). Needs sox with Ogg support (libsox-fmt-base).
set -euo pipefail
cd "$(dirname "$0")/.."
level() { sox "$1" -n "${@:2}" stats 2>&1 | awk -v k="$KEY" '$0 ~ k {print $NF; exit}'; }
printf '%-42s %6s %6s %6s %9s %6s %5s %5s %5s %s\n' clip peak rms attack dc length low high freq seam
find content/Sound -name '*.ogg' | sort | while read -r f; do
  clip="${f#content/}"; clip="${clip%.ogg}"
  KEY="Pk lev dB"; peak=$(level "$f" remix -)
  KEY="RMS lev dB"; rms=$(level "$f" remix -)
  rmspk=$(level "$f" remix - trim 0 0.15)
  low=$(level "$f" remix - lowpass 250 lowpass 250)
  high=$(level "$f" remix - highpass 1500 highpass 1500)
  KEY="DC offset"; dc=$(level "$f" remix -)
  len=$(soxi -D "$f")
  freq=$(sox "$f" -n remix - stat 2>&1 | awk '/Rough/ {print $NF}')
  seam="-"
  case "$clip" in
    Sound/Cars/*|Sound/NitroEffect|Sound/TiresScreech|Sound/Music/Tracks/*|Sound/Music/Menu)
      # |last - first| against the mean and the largest sample-to-sample step inside.
      seam=$(sox "$f" -t dat - remix - 2>/dev/null | awk '!/^;/ {x=$2; if (n>0) {d=x-p; if (d<0) d=-d; t+=d; if (d>m) m=d} else f=x; p=x; n++}
        END {j=f-p; if (j<0) j=-j; printf "%.4f/%.4f/%.4f", j, t/(n-1), m}')
      ;;
  esac
  printf '%-42s %6s %6s %6s %9s %6.2f %5.1f %5.1f %5s %s\n' "$clip" "$peak" "$rms" "$rmspk" "$dc" "$len" \
    "$(echo "$low - $rms" | bc -l)" "$(echo "$high - $rms" | bc -l)" "$freq" "$seam"
done
echo "total size: $(du -sh content/Sound | cut -f1)"
