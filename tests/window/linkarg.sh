#!/bin/bash
# linkarg.sh: kxboard LINK in the real window: the title page says that a turn came in a link,
# and past it the link's game comes into the folder and is loaded.
source "$(dirname "$0")/common.bash"
makelink

startx
startboard
settled "$WORK/plain.png"
key Escape
waitfor "$WORK/plain.png" "$WORK/left.png"
quitboard

RUNBOARD+=("$LINK")
startboard
settled "$WORK/said.png"
[[ $(differ "$WORK/plain.png" "$WORK/said.png") != 0 ]] || fail "the title page does not say that a turn came"
[[ -e $DATA/theirs.gmf ]] && fail "the link opened before the title page was passed"
key space
waitfor "$WORK/said.png" "$WORK/opened.png"
cmp -s "$SENDER/theirs.gmf" "$DATA/theirs.gmf" || fail "the link's game is not in the folder"
key space
settled "$WORK/back.png"
key Escape
settled "$WORK/quit.png"
key y
waitexit 0
echo "ok"
