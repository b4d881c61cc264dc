#!/usr/bin/env bash
# Retakes the README's pictures with the README's own commands, each under its own Xvfb
# screen of the picture's size: tools/take-screenshots.sh BUILD_BIN OUT_DIR
# (BUILD_BIN: the crashmoor binary; the saves the pictures start from are made in OUT_DIR/saves).
# A picture whose command fails is named at the end and the script exits 1.
set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_BIN OUT_DIR" >&2
    exit 2
fi
BIN=$(readlink -f "$1")
OUT=$2
mkdir -p "$OUT/saves"
OUT=$(readlink -f "$OUT")
SAVES="$OUT/saves"
failed=()

# A save made by headless fights: NAME FIGHTS SEED (made once, copied for each picture so
# that no picture sees what another one's run wrote).
save() {
    local name=$1 fights=$2 seed=$3
    if [ ! -d "$SAVES/$name" ]; then
        "$BIN" --headless --fights "$fights" --seed "$seed" --save-dir "$SAVES/$name" >/dev/null 2>&1 || {
            echo "cannot make the save $name" >&2
            exit 1
        }
    fi
}
# shot PICTURE SIZE SAVE|- ARGS...: the picture at SIZE (WxH) from a copy of SAVE (- a fresh save).
shot() {
    local picture=$1 size=$2 from=$3
    shift 3
    local dir="$SAVES/run-$picture"
    rm -rf "$dir"
    if [ "$from" != "-" ]; then cp -r "$SAVES/$from" "$dir"; fi
    if xvfb-run -a -s "-screen 0 ${size}x24" "$BIN" --screenshot "$OUT/$picture.png" --size "$size" --save-dir "$dir" "$@" \
        >"$OUT/$picture.log" 2>&1; then
        echo "$picture.png"
    else
        failed+=("$picture")
    fi
}

save one 1 3   # the fight's pictures: a save that has played one fight
save two 2 7   # the menus
save three 3 7 # the kick room

shot fight-start 1280x720 one --seed 3 --at 3.1
shot fight-crash 1280x720 one --seed 3 --at 10.1 --at-announcement
shot fight-wreck 1280x720 one --seed 3 --at 25.6
shot fight-debris 1280x720 one --seed 3 --at 26.1
shot fight-smoke 1280x720 - --seed 7 --at 62.1
shot pause 1280x720 one --seed 3 --at 5.1 --show pause
shot camera-panel 1280x720 one --seed 3 --at 7.1 --show camera
shot kick-platform 1280x720 three --scene fight --seed 7 --at 15.75
shot hud-fight 1280x720 - --at 26.1 --seed 7
shot hud-phone-notch 2400x1080 - --safe-inset 110 --at 22.1 --seed 7
shot hud-tablet 1024x768 - --at 28.1 --seed 7
shot hud-extra-time 1280x720 - --at 63.1 --at-announcement --seed 7
shot tutorial 1280x720 - --scene fight --seed 7 --at 2.7

shot menu-main 1280x720 two --at 2 --scene menu
shot menu-phone-notch 2400x1080 two --safe-inset 110 --at 2 --scene menu
shot menu-tablet 1024x768 two --at 2 --scene menu
shot menu-settings 1280x720 two --at 2 --scene menu --show settings
shot menu-league 1280x720 two --at 2 --scene leagues
shot hangar 1280x720 two --at 2 --scene hangar
shot completion 1280x720 two --scene fight --seed 7 --at 86.1
shot finish 2400x1080 two --safe-inset 110 --scene fight --seed 7 --at 86.1
shot league-reward 1024x768 two --scene fight --seed 7 --at 86.1 --show league-reward
shot no-connection 1280x720 two --scene fight --seed 7 --at 86.1 --show no-connection

# The replay's picture: the first fight's replay from the save that has played one.
replay=$(ls "$SAVES"/one/replays/*.cmreplay 2>/dev/null | head -n 1)
if [ -n "$replay" ] && xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --replay "$replay" --screenshot "$OUT/replay.png" --at 20 \
    >"$OUT/replay.log" 2>&1; then
    echo "replay.png"
else
    failed+=("replay")
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "not taken: ${failed[*]} (see OUT_DIR/NAME.log)" >&2
    exit 1
fi
