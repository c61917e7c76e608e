#!/bin/bash
# closing.sh: closing the window asks as Esc does; n goes on, a second close quits.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"

closewindow
waitfor "$WORK/map.png" "$WORK/question.png"
sleep 0.5
kill -0 "$BOARD" 2>/dev/null || fail "the close ended the board without asking"
key n
waitfor "$WORK/map.png" "$WORK/back.png" same

closewindow
waitfor "$WORK/map.png" "$WORK/question2.png"
closewindow                            # the second close answers the question
waitexit 0
echo "ok"
