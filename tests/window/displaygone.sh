#!/bin/bash
# displaygone.sh: the X server going away under the board (killed here; a logout does the
# same to a desktop's display) keeps a board with changes in unsaved.gmf, as a signal to end
# does, says so on standard error, and ends the board with status 1.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"
placeinfantry "$WORK/map.png" "$WORK/placed.png"

kill "$XVFB"
wait "$XVFB" 2>/dev/null || true
XVFB=
waitexit 1
[[ -f $DATA/unsaved.gmf ]] || fail "no unsaved.gmf: $(cat "$WORK/board.out")"
grep -qx "kxboard: asked to end: the board's changes are saved in $DATA/unsaved.gmf" "$WORK/board.out" ||
    fail "the board did not name unsaved.gmf: $(cat "$WORK/board.out")"
grep -q "kxboard: the display .* went away; the board has ended" "$WORK/board.out" ||
    fail "the board did not say the display went away: $(cat "$WORK/board.out")"
slot=$(tr -s ' ' '\n' <"$DATA/unsaved.gmf" | sed -n "$((4 * 171 + 1)),$((4 * 171 + 4))p" | tr '\n' ' ')
[[ $slot == "1 79 81 1 " ]] || fail "unsaved.gmf slot 171 holds \"$slot\", not the new infantry"
echo "ok"
