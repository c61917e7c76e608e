#!/bin/bash
# sessionend.sh: the session ending under the board on Windows (a logoff, a shutdown), as wine
# plays it: the board lets the session end, keeps its changes in unsaved.gmf as a request to
# end keeps them, and ends; the next start offers them. Run by tests/windows/run with
# kxboard.exe as $1, the data folder as $2 and endsession.exe as $3.
source "$(dirname "$0")/../window/common.bash"
ENDSESSION=$3
startx
passtitle
settled "$WORK/map.png"
placeinfantry "$WORK/map.png" "$WORK/placed.png"
said=$("$KX_WINE" "$ENDSESSION" window | tr -d "\r") || fail "no kxboard window to end the session of: $said"
[[ $said == "the session may end: yes" ]] || fail "endsession said: $said"
waitexit 0
[[ -f $DATA/unsaved.gmf ]] || fail "no unsaved.gmf: $(cat "$WORK/board.out")"
slot=$(tr -s ' ' '\n' <"$DATA/unsaved.gmf" | sed -n "$((4 * 171 + 1)),$((4 * 171 + 4))p" | tr '\n' ' ')
[[ $slot == "1 79 81 1 " ]] || fail "unsaved.gmf slot 171 holds \"$slot\", not the new infantry"
# The next start offers the kept board; y loads it.
passtitle again
settled "$WORK/again.png"
[[ $(differ "$WORK/map.png" "$WORK/again.png") != 0 ]] || fail "the start after the session's end offered nothing"
key y
waitfor "$WORK/again.png" "$WORK/loaded.png"
key Escape
waitfor "$WORK/loaded.png" "$WORK/question.png"
key y
waitexit 0
echo "ok"
