#!/bin/bash
# borderline.sh: a placement and a drop on a border line are refused in words in the real
# window, the bar at the top as kxplay shows it for the same actions, and the board goes on:
# a UK infantry put down in Algeria, one more put on the border line at (102, 48), the one
# in Algeria dropped on that line, then carried to Finland (86, 19) and the game saved. The
# window's bar is kxplay's, pixel for pixel, after each refusal, and the saved game and its
# log are byte for byte what kxplay writes.
source "$(dirname "$0")/common.bash"
[[ -x $KXPLAY ]] || fail "no kxplay to compare with"
note="A piece cannot stand on a border line."

# The same actions for kxplay, in a copy of the data set of its own: the mouse driver's
# points are twice the picture's columns and its rows.
PLAY=$WORK/play
mkdir "$PLAY"
find "$2" -maxdepth 1 -type f -exec cp {} "$PLAY/" \;
cat >"$PLAY/play.kxp" <<'EOF'
key space
click 188 185
click 316 162
click 408 96
shot placed.png
key p
move 316 162
down
move 408 96
up
shot dropped.png
move 316 162
down
move 344 38
up
key s
type win.gmf
key enter
key space
key esc
key y
EOF
(cd "$PLAY" && "$KXPLAY" play.kxp >kxplay.out 2>&1) || fail "kxplay: $(cat "$PLAY/kxplay.out")"

# The bar's rows (0..9) and the columns the note fills (8 a character and 2), one colour a
# picture pixel: each taken at the pixel's middle in the window's capture $1, as a 320x200
# picture, beside kxplay's shot $2; the pixels that differ.
barsdiffer() {
    local w h left top bar=$((8 * ${#note} + 2))x10+0+0
    read -r w h left top < <(picturebox)
    convert "$1" -crop "${w}x${h}+${left}+${top}" +repage -define sample:offset=50 -sample '320x200!' \
        -crop "$bar" +repage "$WORK/bar.png"
    convert "$2" -type TrueColor -crop "$bar" +repage "$WORK/kxplaybar.png"
    differ "$WORK/bar.png" "$WORK/kxplaybar.png"
}

startx
passtitle
settled "$WORK/map.png"

# The infantry chosen on the toolbar, one put down in Algeria (79, 81), one on the line.
placeinfantry "$WORK/map.png" "$WORK/placed0.png"
settled "$WORK/placed0.png"
clickpicture 204 96
waitfor "$WORK/placed0.png" "$WORK/refused0.png"
settled "$WORK/refused.png"
n=$(barsdiffer "$WORK/refused.png" "$PLAY/placed.png")
[[ $n == 0 ]] || fail "the bar after the refused placement differs from kxplay's in $n pixels"

# Move mode; the pointer moved takes the note off. The piece in Algeria dropped on the line.
key p
pointat 158 162
waitfor "$WORK/refused.png" "$WORK/movemode.png"
settled "$WORK/movemode.png"
n=$(barsdiffer "$WORK/movemode.png" "$PLAY/placed.png")
[[ $n != 0 ]] || fail "the note stayed in the bar after the pointer moved"
xdotool mousedown 1
sleep 0.3
pointat 204 96
sleep 0.3
xdotool mouseup 1
waitfor "$WORK/movemode.png" "$WORK/dropped0.png"
settled "$WORK/dropped.png"
n=$(barsdiffer "$WORK/dropped.png" "$PLAY/dropped.png")
[[ $n == 0 ]] || fail "the bar after the refused drop differs from kxplay's in $n pixels"

# The board goes on: the piece carried to Finland, the game saved.
pointat 158 162
sleep 0.3
xdotool mousedown 1
sleep 0.3
pointat 172 38
sleep 0.3
xdotool mouseup 1
pointat 300 20
waitfor "$WORK/dropped.png" "$WORK/moved.png"
settled "$WORK/moved.png"
saveas "$WORK/moved.png" "win.gmf"
quitboard "$WORK/back.png"

for file in win.gmf win.log; do
    [[ -f $DATA/$file ]] || fail "the window saved no $file"
    cmp -s "$DATA/$file" "$PLAY/$file" || fail "the window's $file is not kxplay's: $(diff "$DATA/$file" "$PLAY/$file")"
done
echo "ok"
