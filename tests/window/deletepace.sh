#!/bin/bash
# deletepace.sh: in delete mode a press takes one piece however briefly it is held, a hold
# takes the next after about 0.4 s and then about nine a second: presses of 0.05, 0.15, 0.3
# and 1.5 s on a stack of 40, each counted from a save made after it. Each press comes to a
# board left alone for a second, asleep by then.
source "$(dirname "$0")/common.bash"

# The stack: 40 German infantry at picture point (92, 46), slots 1..40.
{
    printf '0 0 0 0 '
    for _ in $(seq 40); do printf '9 92 46 1 '; done
    for _ in $(seq 41 999); do printf '0 0 0 0 '; done
} >"$DATA/atstart.gmf"

pieces() {
    tr -s ' ' '\n' <"$1" | awk 'NR % 4 == 1 && $1 != 0 { n++ } END { print n + 0 }'
}

startx
passtitle
settled "$WORK/map.png"
key k
pointat 184 93                          # the stack, at the start's magnification 2
sleep 0.3
left=40
counts=()
n=0
for hold in 0.05 0.15 0.3 1.5; do
    n=$((n + 1))
    capture "$WORK/before$n.png"
    sleep 1
    xdotool mousedown 1
    sleep "$hold"
    xdotool mouseup 1
    sleep 0.3
    saveas "$WORK/before$n.png" "h$n.gmf" "$n"
    [[ -f $DATA/h$n.gmf ]] || fail "no h$n.gmf was saved"
    now=$(pieces "$DATA/h$n.gmf")
    counts+=("$((left - now))")
    echo "held $hold s: $((left - now)) removed"
    left=$now
done
key Escape
sleep 0.3
key y
waitexit 0

[[ ${counts[0]} == 1 ]] || fail "a press of 0.05 s removed ${counts[0]} pieces, not 1"
[[ ${counts[1]} == 1 ]] || fail "a press of 0.15 s removed ${counts[1]} pieces, not 1"
# 0.3 s is short of the 0.33 to 0.38 s after which the second goes: 1, or 2 on a machine so
# loaded that the press lasted longer than asked.
((counts[2] >= 1 && counts[2] <= 2)) || fail "a press of 0.3 s removed ${counts[2]} pieces"
# 1.5 s: the first, the second after 6 to 7 ticks, then one every 2 ticks: 11 or 12; the
# range allows for a slow xdotool or a busy machine.
((counts[3] >= 8 && counts[3] <= 14)) || fail "a hold of 1.5 s removed ${counts[3]} pieces, not about 12"
echo "ok"
