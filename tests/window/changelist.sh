#!/bin/bash
# changelist.sh: V lists the changes W marks, in words, over the map, and a click on one
# brings a change out of view into the middle of it: a UK infantry placed in Algeria, the
# view scrolled away from it, W since the file before, V, the first line clicked; the new
# piece's white frame is then on the screen where the view's middle puts it.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"

saveas "$WORK/map.png" "early.gmf"
placeinfantry "$WORK/back.png" "$WORK/placed.png"

# Scrolled 150 right: Algeria (79, 81) is out of view.
key shift+Right shift+Right shift+Right
settled "$WORK/scrolled.png"
key w
waitfor "$WORK/scrolled.png" "$WORK/wprompt.png"
xdotool type --delay 30 "early.gmf"
key Return
settled "$WORK/marks.png"
key v
waitfor "$WORK/marks.png" "$WORK/list.png"

# The colour of the capture $1 at picture pixel (column $2, row $3), as the window shows it.
colourat() {
    local x y
    read -r x y < <(windowpixel "$2" "$3")
    convert "$1" -format "%[pixel:p{$x,$y}]" info:
}
clickpicture 100 22
pointat 300 20
waitfor "$WORK/list.png" "$WORK/there.png"
settled "$WORK/there.png"
# The view's middle is (79, 81): its origin (0, 36) at magnification 2, so the piece's sprite
# stands at screen (158, 90) and the frame's white line runs two pixels outside it.
white=$(colourat "$WORK/there.png" 156 94)
[[ $white == "$(colourat "$WORK/there.png" 160 88)" && $white =~ (white|255,255,255|#FFFFFF) ]] ||
    fail "no white frame around the new piece at (158, 90): $white"
[[ $(colourat "$WORK/scrolled.png" 156 94) != "$white" || $(colourat "$WORK/scrolled.png" 160 88) != "$white" ]] ||
    fail "the frame's place was white before the click too"
quitboard
echo "ok"
