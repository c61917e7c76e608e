#!/bin/bash
# asleep.sh: a board left alone sleeps until something happens, and wakes for each thing as
# it did awake: a key on the title page, on the map and in a box, Ctrl+C's question, clicks,
# the pointer's move that ends a notice, a refused placement's flash (the board's own colours
# back after it), a new size, the window hidden and shown again, a request to end (within a
# second, the changes kept), the start-up's offer of what it kept, and a display that goes
# away. Before each the board is left alone for a second, twice as long as it goes on at the
# display's pace after the last thing that happened.
source "$(dirname "$0")/common.bash"
startx

alone() {
    sleep 1
}

startboard
settled "$WORK/title.png"
alone
key space
waitfor "$WORK/title.png" "$WORK/map0.png"
pointat 250 120
settled "$WORK/map.png"

# Ctrl+C where it was started (SIGINT) asks, as the close button does; N goes back.
alone
kill -INT "$BOARD"
waitfor "$WORK/map.png" "$WORK/asked.png"
settled "$WORK/asked.png"
alone
key n
waitfor "$WORK/map.png" "$WORK/back.png" same

alone
key F4
waitfor "$WORK/map.png" "$WORK/income.png"
settled "$WORK/income.png"
alone
key space
waitfor "$WORK/map.png" "$WORK/back.png" same

alone
placeinfantry "$WORK/map.png" "$WORK/placed.png"
key p # move mode: the arrow again, as on map.png
settled "$WORK/placed.png"
alone
key ctrl+z
waitfor "$WORK/placed.png" "$WORK/undone.png"
settled "$WORK/undone.png"
[[ $(differ "$WORK/map.png" "$WORK/undone.png") != 0 ]] || fail "Ctrl+Z showed no notice"
alone
pointat 250 120 # the notice goes with the pointer's move: the map as it was
waitfor "$WORK/map.png" "$WORK/moved.png" same
alone
key ctrl+y
waitfor "$WORK/moved.png" "$WORK/redone.png"

# A placement past the picture's right edge (magnification 3, scrolled to the bottom right
# corner) is refused with the flash; the window then shows the board in its colours again.
key equal
for _ in $(seq 12); do key Next; done
clickpicture 94 185 # the infantry button: place mode
sleep 0.3
pointat 319 100
settled "$WORK/corner.png"
alone
xdotool click 1
sleep 0.5
capture "$WORK/flashed.png"
[[ $(differ "$WORK/corner.png" "$WORK/flashed.png") == 0 ]] ||
    fail "after the flash the window is not as before it"

# A new size, and the window hidden and shown again, are drawn as they come.
alone
xdotool windowsize "$WID" 800 600
waitfor "$WORK/flashed.png" "$WORK/resized.png"
settled "$WORK/resized.png"
[[ $(identify -format '%wx%h' "$WORK/resized.png") == 800x600 ]] || fail "the window was not made 800x600"
allblack "$WORK/resized.png" && fail "the window at its new size is black"
alone
xdotool windowunmap --sync "$WID"
alone
xdotool windowmap --sync "$WID"
waitfor "$WORK/resized.png" "$WORK/shown.png" same

alone
started=$SECONDS
kill -TERM "$BOARD"
for _ in $(seq 40); do
    kill -0 "$BOARD" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$BOARD" 2>/dev/null && fail "SIGTERM did not end a sleeping board within two seconds"
rc=0
wait "$BOARD" || rc=$?
BOARD=
[[ $rc == 143 ]] || fail "the board ended with $rc after SIGTERM: $(cat "$WORK/board.out")"
echo "SIGTERM ended the sleeping board in at most $((SECONDS - started + 1)) s"
slot=$(tr -s ' ' '\n' <"$DATA/unsaved.gmf" | sed -n "$((4 * 171 + 1)),$((4 * 171 + 4))p" | tr '\n' ' ')
[[ $slot == "1 79 81 1 " ]] || fail "unsaved.gmf slot 171 holds \"$slot\", not the infantry placed again"

# The next start offers the kept board; Y, after a while, loads it.
startboard
settled "$WORK/title2.png"
alone
key space
waitfor "$WORK/title2.png" "$WORK/offer.png"
settled "$WORK/offer.png"
[[ $(differ "$WORK/map0.png" "$WORK/offer.png") != 0 ]] || fail "the start after a kept board offered nothing"
alone
key y
waitfor "$WORK/offer.png" "$WORK/loaded.png"
settled "$WORK/loaded.png"

alone
kill "$XVFB"
wait "$XVFB" 2>/dev/null || true
XVFB=
waitexit 1
grep -q "kxboard: the display .* went away; the board has ended" "$WORK/board.out" ||
    fail "the sleeping board did not say the display went away: $(cat "$WORK/board.out")"
echo "ok"
