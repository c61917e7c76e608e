#!/bin/bash
# signals.sh: SIGTERM (kill, timeout, a shutdown) and SIGHUP (a logout) end the board within a
# second; a board with changes no game file holds first keeps them in unsaved.gmf, then in
# unsaved1.gmf (never over another file), named in one line on standard error, and the next
# start offers it. The start takes away what a killed save left, and nothing else.
source "$(dirname "$0")/common.bash"
startx

# Ends the board with signal $1 and waits for it: it must be gone within two seconds (one
# is asked; the margin is for a loaded machine), ended by that signal.
endwith() {
    local started=$SECONDS rc=0 number
    number=$(kill -l "$1")
    kill "-$1" "$BOARD"
    for _ in $(seq 40); do
        kill -0 "$BOARD" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$BOARD" 2>/dev/null && fail "SIG$1 did not end the board within two seconds"
    wait "$BOARD" || rc=$?
    BOARD=
    [[ $rc == $((128 + number)) ]] || fail "the board ended with $rc after SIG$1: $(cat "$WORK/board.out")"
    echo "SIG$1 ended the board in at most $((SECONDS - started + 1)) s"
}

# A UK infantry put down at picture point (79, 81) in Algeria.
placeone() {
    placeinfantry "$WORK/$1.png" "$WORK/$1-placed.png"
}

# What a save killed midway left (its writer gone) is taken away at the start; a player's
# file of the board's old naming of such files is not.
sh -c 'exit 0' &
dead=$!
wait "$dead"
echo "1 2 3 " >"$DATA/.win.gmf~kxboard-new-$dead-abc123"
echo "mine" >"$DATA/win.gmf.new3"
passtitle one
[[ -e $DATA/.win.gmf~kxboard-new-$dead-abc123 ]] && fail "the start left what a killed save left"
[[ -e $DATA/win.gmf.new3 ]] || fail "the start removed win.gmf.new3, a player's file"
rm "$DATA/win.gmf.new3"
settled "$WORK/one.png"
placeone one
endwith TERM
[[ -f $DATA/unsaved.gmf ]] || fail "no unsaved.gmf: $(cat "$WORK/board.out")"
grep -qx "kxboard: asked to end: the board's changes are saved in $DATA/unsaved.gmf" "$WORK/board.out" ||
    fail "the board did not name unsaved.gmf: $(cat "$WORK/board.out")"
slot=$(tr -s ' ' '\n' <"$DATA/unsaved.gmf" | sed -n "$((4 * 171 + 1)),$((4 * 171 + 4))p" | tr '\n' ' ')
[[ $slot == "1 79 81 1 " ]] || fail "unsaved.gmf slot 171 holds \"$slot\", not the new infantry"
cp "$DATA/unsaved.gmf" "$WORK/first.gmf"

# The next start offers the kept board over the map; Y loads it, and the board then counts
# its changes from there.
passtitle two
settled "$WORK/two.png"
[[ $(differ "$WORK/one.png" "$WORK/two.png") != 0 ]] || fail "the start after a kept board offered nothing"
key y
waitfor "$WORK/two.png" "$WORK/two-loaded.png"
settled "$WORK/two-loaded.png"
placeone two-loaded
endwith HUP
[[ -f $DATA/unsaved1.gmf ]] || fail "no unsaved1.gmf: $(cat "$WORK/board.out")"
cmp -s "$DATA/unsaved.gmf" "$WORK/first.gmf" || fail "unsaved.gmf was written over"
grep -qx "kxboard: asked to end: the board's changes are saved in $DATA/unsaved1.gmf" "$WORK/board.out" ||
    fail "the board did not name unsaved1.gmf: $(cat "$WORK/board.out")"
slots=$(tr -s ' ' '\n' <"$DATA/unsaved1.gmf" | awk 'NR % 4 == 1 && $1 != 0' | wc -l)
[[ $slots == $(($(tr -s ' ' '\n' <"$WORK/first.gmf" | awk 'NR % 4 == 1 && $1 != 0' | wc -l) + 1)) ]] ||
    fail "unsaved1.gmf does not hold the kept board and one piece more"

# unsaved1.gmf is offered in turn; any other key leaves it. No changes: nothing is written
# and nothing said.
passtitle three
settled "$WORK/three.png"
[[ $(differ "$WORK/one.png" "$WORK/three.png") != 0 ]] || fail "unsaved1.gmf was not offered"
key n
waitfor "$WORK/three.png" "$WORK/three-map.png"
settled "$WORK/three-map.png"
[[ $(differ "$WORK/one.png" "$WORK/three-map.png") == 0 ]] || fail "N did not leave the opening as it was"
endwith TERM
[[ -e $DATA/unsaved2.gmf ]] && fail "a board without changes wrote unsaved2.gmf"
grep -q "asked to end" "$WORK/board.out" && fail "a board without changes said: $(cat "$WORK/board.out")"
echo "ok"
