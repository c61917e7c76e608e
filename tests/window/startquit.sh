#!/bin/bash
# startquit.sh: the title page, a key to pass it, the map, Esc and y to quit with status 0.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"
allblack "$WORK/map.png" && fail "the map is black"
quitboard "$WORK/map.png"
echo "ok"
