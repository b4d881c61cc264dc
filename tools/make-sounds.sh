#!/usr/bin/env bash
# Makes the game's sounds and music from scratch and writes them as Ogg Vorbis into
# content/Sound/. Deterministic: fixed seeds in the synthesiser and fixed Ogg stream serial
# numbers, so a rerun writes the same files. Needs g++, libsndfile and oggenc (vorbis-tools),
# all installed by tools/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -o "$work/soundsynth" tools/soundsynth/*.cpp $(pkg-config --cflags --libs sndfile)
"$work/soundsynth" "$work/wav" > "$work/list"
while read -r path quality; do
  mkdir -p "content/$(dirname "$path")"
  # The serial number comes from the path, so each file is the same on every run.
  serial=$(printf '%s' "$path" | cksum | cut -d' ' -f1)
  oggenc -Q -q "$quality" --serial "$serial" -o "content/$path.ogg" "$work/wav/$path.wav"
done < "$work/list"
# One sound pack per car model ("Sound/CarSoundPacks/" + the car's name), and the default one.
pack() {
  local clips="$1"
  printf '{\n  "type": "CarSoundPack",\n  "fields": {\n'
  printf '    "_fullThrottle": { "asset": "%s/FullThrottle" },\n' "$clips"
  printf '    "_acceleration": { "asset": "%s/Acceleration" },\n' "$clips"
  printf '    "_brakes": { "asset": "%s/Brakes" },\n' "$clips"
  printf '    "_backway": { "asset": "%s/Backway" }\n' "$clips"
  printf '  }\n}\n'
}
mkdir -p content/Sound/CarSoundPacks
for car in $(sed -n 's|^Sound/Cars/\([^/]*\)/FullThrottle .*|\1|p' "$work/list"); do
  if [ "$car" = Default ]; then
    pack "Sound/Cars/Default" > content/Sound/defaultCarSoundPack.json
  else
    pack "Sound/Cars/$car" > "content/Sound/CarSoundPacks/$car.json"
  fi
done
echo "wrote $(wc -l < "$work/list") sound files and the car sound packs to content/Sound/"
