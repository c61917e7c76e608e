#!/bin/bash
# letterbox.sh: a resized window keeps the picture 4:3 in the middle with black bars, and a
# click lands on the button drawn under the pointer: the quit button asks, y quits.
source "$(dirname "$0")/common.bash"
startx
passtitle
settled "$WORK/map.png"

bars() {   # $1 capture, $2 geometry of one bar, $3 of the other, $4 of the picture's middle
    convert "$1" -crop "$2" +repage "$WORK/bar1.png"
    convert "$1" -crop "$3" +repage "$WORK/bar2.png"
    convert "$1" -crop "$4" +repage "$WORK/middle.png"
    allblack "$WORK/bar1.png" || fail "bar $2 is not black"
    allblack "$WORK/bar2.png" || fail "bar $3 is not black"
    allblack "$WORK/middle.png" && fail "the picture is missing from $4"
    return 0
}

# Wide: 1000x500 shows a 666x500 picture from column 167.
xdotool windowsize "$WID" 1000 500
waitfor "$WORK/map.png" "$WORK/wide0.png"
settled "$WORK/wide.png"
[[ $(identify -format %wx%h "$WORK/wide.png") == 1000x500 ]] || fail "the window did not take 1000x500"
bars "$WORK/wide.png" 165x500+0+0 165x500+835+0 600x400+200+50

# Tall: 600x800 shows a 600x450 picture from row 175.
xdotool windowsize "$WID" 600 800
waitfor "$WORK/wide.png" "$WORK/tall0.png"
settled "$WORK/tall.png"
bars "$WORK/tall.png" 600x173+0+0 600x173+0+627 500x400+50+200

# The quit button, columns 300..316 and rows 182..198 of the picture.
clickpicture 308 190
waitfor "$WORK/tall.png" "$WORK/question.png"
key y
waitexit 0
echo "ok"
