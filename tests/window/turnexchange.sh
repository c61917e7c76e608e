#!/bin/bash
# turnexchange.sh: the turn exchange's new keys in the real window: a piece placed and taken
# back with Ctrl+Z (the saved game is the one before), done again with Ctrl+Y, the marks of W
# over the earlier file, and the wheel zooming where the pointer is.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"

saveas "$WORK/map.png" "early.gmf"

# A UK infantry into Algeria, then Ctrl+Z: the board is the saved one again, and says so.
clickpicture 94 185
sleep 0.3
clickpicture 158 162
sleep 0.3
settled "$WORK/placed.png"
[[ $(differ "$WORK/back.png" "$WORK/placed.png") != 0 ]] || fail "no piece was placed"
key ctrl+z
waitfor "$WORK/placed.png" "$WORK/undone.png"
key s
waitfor "$WORK/undone.png" "$WORK/prompt2.png"
xdotool type --delay 30 "undone.gmf"
key Return
waitfor "$WORK/prompt2.png" "$WORK/saved2.png"
key space
settled "$WORK/back2.png"
cmp -s "$DATA/early.gmf" "$DATA/undone.gmf" || fail "Ctrl+Z did not bring back the board before the placement"
key ctrl+y
waitfor "$WORK/back2.png" "$WORK/redone.png"

# W over the earlier file: the new piece gets its frame.
key w
waitfor "$WORK/redone.png" "$WORK/wprompt.png"
xdotool type --delay 30 "early.gmf"
key Return
settled "$WORK/marks.png"
[[ $(differ "$WORK/redone.png" "$WORK/marks.png") != 0 ]] || fail "W drew no marks"

# The wheel, rolled up over the map: one step in, around the pointer.
pointat 200 100
sleep 0.3
settled "$WORK/before-wheel.png"
xdotool click 4
waitfor "$WORK/before-wheel.png" "$WORK/wheel.png"

quitboard
echo "ok"
