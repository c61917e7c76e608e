#!/bin/bash
# keypad.sh: keypad and grey cursor keys scroll alike (Num Lock off); a held Shift scrolls 50.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/start.png"          # the view at its top-left corner

key KP_Right                           # keypad 6: right 10
waitfor "$WORK/start.png" "$WORK/right.png"
key Left                               # grey left: back
waitfor "$WORK/start.png" "$WORK/back.png" same

key KP_Down                            # keypad 2: down 10
waitfor "$WORK/start.png" "$WORK/down.png"
key Up
waitfor "$WORK/start.png" "$WORK/back.png" same

key shift+KP_Right                     # with Shift: right 50
waitfor "$WORK/start.png" "$WORK/far.png"
for i in 1 2 3 4; do
    key Left
done
settled "$WORK/near.png"
[[ $(differ "$WORK/start.png" "$WORK/near.png") != 0 ]] || fail "Shift did not make the step larger"
key Left                               # the fifth step of 10 brings it home
waitfor "$WORK/start.png" "$WORK/back.png" same

quitboard "$WORK/start.png"
echo "ok"
