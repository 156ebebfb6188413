#!/usr/bin/env bash
# Writes one contact sheet of every shipped scene's first screen and its key
# moments (level complete, level failed, the advert overlay, the pause panel),
# each captioned, with the offscreen video driver. The full-size shots and
# their scenarios stay beside the sheet, in OUT-shots/.
#   scripts/gallery.sh [BUILD_DIR] [OUT.png]     (defaults: build, gallery.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-gallery.png}
# A fresh clone has no build folder yet: install what is missing and configure one.
if [ ! -f "$build/CMakeCache.txt" ]; then
    ./scripts/install-deps.sh
    cmake -S . -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" -j "${SNACKBOX_JOBS:-4}" --target snackbox snackbox_sheet >/dev/null
work=${out%.png}-shots
rm -rf "$work"
mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

shots=()
# shot NAME CAPTION: the scenario read from stdin, then a picture of where it left the game.
shot() {
    cat > "$work/$1.scn"
    if ! "$build/snackbox" --scenario "$work/$1.scn" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1; then
        echo "gallery: $1 did not play as written (see below); its tile shows where it stopped" >&2
        tail -n 3 "$work/$1.log" >&2
    fi
    shots+=("$work/$1.png" "$2")
}
# Every scene of the build list, its first screen after half a second, captioned
# with the scene's name; the key moments follow.
index=0
while read -r name; do
    shot "start$index" "$name: start" <<< "$(printf 'seed 3\nscene %s\nwait 0.5\n' "$index")"
    index=$((index + 1))
done < <(python3 -c '
import json
for file in json.load(open("scenes/build.json"))["scenes"]:
    print(json.load(open(file))["name"])')

# The first level won in one fold; the praise and its confetti come first, then the panel.
sandwich_fold='seed 5
scene Sandwich
frames 1
click Canvas/MenuPanel/PlayButton
frames 1
swipe Levels/Level_01/BreadTop 0 -150'
shot sandwich_praise "Sandwich: confetti" <<< "$sandwich_fold"$'\nwait 1.3'
shot sandwich_win "Sandwich: level complete" <<< "$sandwich_fold"$'\nwait 3'
shot sandwich_lose "Sandwich: level failed" <<'EOF'
setting LevelNumber 2
scene Sandwich
frames 1
click Canvas/MenuPanel/PlayButton
frames 1
swipe Levels/Level_03/BreadTop 0 -150
wait 3
EOF
shot stack_play "Stack: running, a pickup" <<'EOF'
seed 1
scene StackLevelA
frames 2
click Canvas/StartPanel
wait 1.6
EOF
# Level 3 of the stack runner, laid out for the wall ending.
stack_level3='seed 1
setting currentLvl 1
setting currentLvlNo 3
setting SandwichLevelNumber 2
scene StackLevelA
frames 2
click Canvas/StartPanel'
# Steered round every post up to the wall; the win panel has just come up.
shot stack_win "Stack: level complete" <<< "$stack_level3"'
wait 2.3
slider Canvas/HUD/Slider -2
wait 3.5
slider Canvas/HUD/Slider 0
wait 9.5
slider Canvas/HUD/Slider 2
wait 1.9
slider Canvas/HUD/Slider 0
wait 5.4
slider Canvas/HUD/Slider -2
wait 1.7
slider Canvas/HUD/Slider 0
frames 165
slider Canvas/HUD/Slider 2
frames 330
wait 0.3'
# Straight into the first posts until the pile is gone.
shot stack_lose "Stack: level failed" <<< "$stack_level3"$'\nframes 250\nwait 4'
# The coffee run started, the finger down in the middle of the track.
coffee_run='seed 1
scene Coffee
frames 2
click Canvas/StartPanel/Play
press 360 600
frames 1'
shot coffee_run "Coffee: running" <<EOF
$coffee_run
wait 2.6
EOF
shot coffee_win "Coffee: level complete" <<EOF
$coffee_run
wait 2.5
move 460 600
wait 3.3
move 260 600
wait 5.2
move 460 600
wait 5.0
move 260 600
wait 4.8
move 360 600
wait 2.7
release
wait 5
EOF
shot coffee_lose "Coffee: level failed" <<EOF
$coffee_run
move 900 600
frames 1
wait 12.6
set GameManager UiManager loseGame true
wait 2
EOF
shot tower_fell "Tower: fell" <<'EOF'
scene Tower
frames 1
wait 1
press 360 446
frames 1
release
click Canvas/PlaceOnTop
wait 3.5
press 275 446
frames 1
release
click Canvas/PlaceOnTop
wait 2
EOF
shot advert "Advert overlay" <<'EOF'
scene Launcher
frames 1
ads initialised
ads interstitial loaded
frames 1
call AdsManager AdsManager ShowInterstitial
frames 1
EOF
shot pause "Pause panel (coffee)" <<'EOF'
scene Coffee
frames 2
click Canvas/StartPanel/Play
wait 1
click Pause/PauseButton
frames 1
EOF

"$build/snackbox_sheet" "$out" 6 "${shots[@]}"
echo "gallery: $out"
