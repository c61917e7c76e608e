#!/bin/bash
# pages.sh: the 640x480 pages: the credits button (a quick click) shows its page, a key
# brings the map back as it was; H shows the two help pages, each until a key.
source "$(dirname "$0")/common.bash"
startx
passtitle
pointat 228 190                        # over the credits button
settled "$WORK/map.png"

xdotool click 1
waitfor "$WORK/map.png" "$WORK/credits0.png"
settled "$WORK/credits.png"
[[ $(differ "$WORK/title.png" "$WORK/credits.png") != 0 ]] || fail "the credits page looks like the title"
key space
waitfor "$WORK/map.png" "$WORK/back.png" same

key h
waitfor "$WORK/map.png" "$WORK/help0.png"
settled "$WORK/help1.png"
allblack "$WORK/help1.png" && fail "the first help page is black"
key space
waitfor "$WORK/help1.png" "$WORK/help0.png"
settled "$WORK/help2.png"
[[ $(differ "$WORK/map.png" "$WORK/help2.png") != 0 ]] || fail "one key passed both help pages"
key space
waitfor "$WORK/map.png" "$WORK/back.png" same

key q
waitfor "$WORK/map.png" "$WORK/question.png"
key Escape                             # Esc at the question quits too
waitexit 0
echo "ok"
