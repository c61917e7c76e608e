#!/bin/bash
# cardpath.sh: the renderer's own scaling (OpenGL, here drawn in software) and the processor's
# scaling show the same picture: a 640x480 page and the map, at two window sizes.
source "$(dirname "$0")/common.bash"
startx

shots() {   # $1: name prefix
    passtitle "$1"
    xdotool mousemove --window "$WID" 10 10
    settled "$WORK/$1-map.png"
    xdotool windowsize "$WID" 1000 500
    waitfor "$WORK/$1-map.png" "$WORK/$1-wide0.png"
    settled "$WORK/$1-wide.png"
    key Escape
    waitfor "$WORK/$1-wide.png" "$WORK/$1-question.png"
    key y
    waitexit 0
}

shots cpu
export SDL_RENDER_DRIVER=opengl
shots card
unset SDL_RENDER_DRIVER
# The two may round the smooth step differently: a step or two in a channel, no more.
for page in title map wide; do
    n=$(compare -metric AE -fuzz 2% "$WORK/cpu-$page.png" "$WORK/card-$page.png" null: 2>&1 || true)
    [[ $n == 0 ]] || fail "the $page differs between the two ways of scaling in $n pixels"
done
echo "ok"
