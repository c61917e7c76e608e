#!/bin/bash
# paste.sh: Ctrl+V in the real window opens the board's link on the desktop's clipboard, copied
# there with the text of a mail around it: the game comes into the folder and is loaded.
source "$(dirname "$0")/common.bash"
[[ -x $SETCLIPBOARD ]] || fail "no setclipboard tool"
makelink

startx
passtitle
settled "$WORK/map.png"
"$SETCLIPBOARD" "$(printf 'Hi,\n> my turn: %s.\n> Ann' "$LINK")" >"$WORK/clip.out" &
CLIP=$!
for _ in $(seq 50); do
    [[ -s $WORK/clip.out ]] && break
    sleep 0.1
done
key ctrl+v
waitfor "$WORK/map.png" "$WORK/opened.png"
kill "$CLIP" 2>/dev/null || true
cmp -s "$SENDER/theirs.gmf" "$DATA/theirs.gmf" || fail "the link's game is not in the folder"
key n
settled "$WORK/back.png"
quitboard
echo "ok"
