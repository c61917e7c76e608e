#!/bin/bash
# placesave.sh: a turn's worth of editing in the real window: pass the title, choose the
# infantry on the toolbar, put one down on the map with the mouse, save through the prompt,
# quit with Esc and y. The saved game holds the opening position and the new piece, at the
# picture point under the pointer, in the first free slot.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"

placeinfantry "$WORK/map.png" "$WORK/placed.png"

saveas "$WORK/placed.png" "win.gmf"
quitboard "$WORK/back.png"

[[ -f $DATA/win.gmf ]] || fail "no win.gmf was saved"
[[ $(wc -c <"$DATA/atstart.gmf") -lt $(wc -c <"$DATA/win.gmf") ]] || fail "win.gmf is no larger than the opening"
# Slot 171 is the first free one: the opening fills slots 1..170.
slot=$(tr -s ' ' '\n' <"$DATA/win.gmf" | sed -n "$((4 * 171 + 1)),$((4 * 171 + 4))p" | tr '\n' ' ')
[[ $slot == "1 79 81 1 " ]] || fail "slot 171 holds \"$slot\", not a UK infantry at (79, 81)"
# Everything else is the opening position as it was.
cmp -s <(tr -s ' ' '\n' <"$DATA/atstart.gmf" | sed "$((4 * 171 + 1)),$((4 * 171 + 4))d") \
    <(tr -s ' ' '\n' <"$DATA/win.gmf" | sed "$((4 * 171 + 1)),$((4 * 171 + 4))d") ||
    fail "win.gmf changed more than slot 171"
echo "ok"
