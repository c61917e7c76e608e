# common.bash: what the real-window tests share: a private X server, the board in its data
# folder, key presses and clicks through xdotool, and captures of the board's window.
# A test script sources it with the kxboard binary as $1, the data folder as $2 (the board
# then runs in a copy of it, $DATA), the closewindow tool as $3, the setclipboard tool as $4
# and kxplay, for a test that compares the window with it, as $5. With KX_WINE set (the
# Windows tests of scripts/windows), $1 is kxboard.exe, run by that wine.

set -euo pipefail

KXBOARD=$(realpath "$1")
RUNBOARD=("$KXBOARD")
# wine keeps a hidden window of its own for each program: only the shown ones are the board's.
SHOWN=()
if [[ -n ${KX_WINE:-} ]]; then
    RUNBOARD=("$KX_WINE" "$KXBOARD")
    SHOWN=(--all --onlyvisible)
fi
CLOSEWINDOW=${3:-}
SETCLIPBOARD=${4:-}
KXPLAY=${5:+$(realpath "$5")}
WORK=$(mktemp -d)
# The board runs in a copy of the data set's files alone: whatever a player keeps in the
# data folder (a folder of old games, saves) is neither in the way nor touched.
DATA=$WORK/data
mkdir "$DATA"
# The board's state folder (kept boards, the offers made) is the test's own.
export XDG_STATE_HOME=$WORK/state
find "$2" -maxdepth 1 -type f -exec cp {} "$DATA/" \;
XVFB=
BOARD=
WID=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cleanup() {
    if [[ -n $BOARD ]] && kill -0 "$BOARD" 2>/dev/null; then
        kill -KILL "$BOARD" 2>/dev/null || true
    fi
    if [[ -n $XVFB ]]; then
        kill "$XVFB" 2>/dev/null || true
        wait "$XVFB" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwd convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# A server of its own on the first free display; it writes the display number when ready.
startx() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB=$!
    for _ in $(seq 100); do
        [[ -s $WORK/display ]] && break
        sleep 0.1
    done
    [[ -s $WORK/display ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=:$(head -1 "$WORK/display")
}

# Start the board in the data folder and wait for its window, focused. In a sanitizer build
# the leak check stays off here: the display libraries (D-Bus, the GL driver) keep memory
# to the end on purpose, and the board's own code is leak-checked by the unit tests.
# On a loaded machine a fresh server has now and then refused the board's first connection;
# that one failure is tried again, a few times.
startboard() {
    local attempt
    for attempt in 1 2 3; do
        (cd "$DATA" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "${RUNBOARD[@]}") \
            >"$WORK/board.out" 2>&1 &
        BOARD=$!
        WID=
        for _ in $(seq 100); do
            WID=$(xdotool search "${SHOWN[@]}" --pid "$BOARD" --name '^kxboard$' 2>/dev/null | head -1) || true
            [[ -n $WID ]] && break
            kill -0 "$BOARD" 2>/dev/null || break
            sleep 0.1
        done
        [[ -n $WID ]] && break
        if kill -0 "$BOARD" 2>/dev/null || ! grep -q "cannot reach the display" "$WORK/board.out" ||
            [[ $attempt == 3 ]]; then
            kill -0 "$BOARD" 2>/dev/null && fail "no kxboard window"
            fail "kxboard ended at start: $(cat "$WORK/board.out")"
        fi
        sleep 0.5
    done
    focusboard
}

# Start the board and pass its title page with a space, as a player does: the title's
# capture lands in $WORK/title.png and the first picture after it in $WORK/map0.png (with
# a prefix $1, in $WORK/$1-title.png and $WORK/$1-map0.png).
passtitle() {
    local prefix=${1:+$1-}
    startboard
    settled "$WORK/${prefix}title.png"
    key space
    waitfor "$WORK/${prefix}title.png" "$WORK/${prefix}map0.png"
}

# The board's window as the screen shows it, into PNG file $1.
capture() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# Number of pixels that differ between two captures.
differ() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Is the capture $1 black everywhere?
allblack() {
    [[ $(convert "$1" -format '%[fx:maxima]' info:) == 0 ]]
}

# Capture into $2 until it differs from $1 (or, with a third argument "same", equals it);
# five seconds at most.
waitfor() {
    local want=${3:-other}
    for _ in $(seq 50); do
        sleep 0.1
        capture "$2"
        local n
        n=$(differ "$1" "$2")
        if [[ $want == same && $n == 0 ]] || [[ $want != same && $n != 0 ]]; then
            return 0
        fi
    done
    fail "the window did not become $want than $(basename "$1") (last difference: $n pixels)"
}

# Capture into $1 once the board is drawn (not black) and has stopped changing.
settled() {
    local last=$WORK/settle.png
    capture "$last"
    for _ in $(seq 50); do
        sleep 0.2
        capture "$1"
        if ! allblack "$1" && [[ $(differ "$last" "$1") == 0 ]]; then
            return 0
        fi
        cp "$1" "$last"
    done
    fail "the window never settled on a picture"
}

key() {
    xdotool key --clearmodifiers "$@"
}

# The window's close button, as a window manager passes it on.
closewindow() {
    [[ -x $CLOSEWINDOW ]] || fail "no closewindow tool"
    "$CLOSEWINDOW" "$WID"
}

# Where the board's picture stands in its window, letterboxed by the window's current size:
# "WIDTH HEIGHT LEFT TOP", in the window's pixels (and a capture's).
picturebox() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    local w=$WIDTH h=$HEIGHT
    if ((w * 3 >= h * 4)); then w=$((h * 4 / 3)); else h=$((w * 3 / 4)); fi
    echo "$w $h $(((WIDTH - w) / 2)) $(((HEIGHT - h) / 2))"
}

# The window pixel, "X Y", in the middle of the screen pixel (column $1, row $2) of the
# board's 320x200 picture.
windowpixel() {
    local w h left top
    read -r w h left top < <(picturebox)
    echo "$((left + ($1 * 2 + 1) * w / 640)) $((top + ($2 * 2 + 1) * h / 400))"
}

# Move the pointer to the screen pixel (column $1, row $2) of the board's 320x200 picture.
pointat() {
    local x y
    read -r x y < <(windowpixel "$1" "$2")
    xdotool mousemove --window "$WID" "$x" "$y"
}

# Click with the left button there: press and release at once, quicker than a poll.
clickpicture() {
    pointat "$1" "$2"
    sleep 0.1
    xdotool click 1
}

# Wait for the board to end; its exit status must be $1 (default 0).
waitexit() {
    local want=${1:-0}
    for _ in $(seq 100); do
        kill -0 "$BOARD" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$BOARD" 2>/dev/null && fail "kxboard is still running"
    local rc=0
    wait "$BOARD" || rc=$?
    BOARD=
    [[ $rc == "$want" ]] || fail "kxboard exited with $rc, not $want: $(cat "$WORK/board.out")"
}

# Wait for the window of the board started as $BOARD (its title begins with kxboard), into
# $WID, focused.
findwindow() {
    WID=
    for _ in $(seq 100); do
        WID=$(xdotool search "${SHOWN[@]}" --pid "$BOARD" --name '^kxboard' 2>/dev/null | head -1) || true
        [[ -n $WID ]] && break
        kill -0 "$BOARD" 2>/dev/null || break
        sleep 0.1
    done
    [[ -n $WID ]] || fail "no kxboard window: $(cat "$WORK/board.out")"
    focusboard
}

# Focus the window $WID. A window found before the server has mapped it refuses the focus
# (BadMatch), which a loaded machine shows now and then: that is tried again for a while.
focusboard() {
    for _ in $(seq 50); do
        xdotool windowfocus --sync "$WID" 2>/dev/null && return
        sleep 0.1
    done
    xdotool windowfocus --sync "$WID"
}

# A UK infantry put down at picture point (79, 81) in Algeria: the infantry button (columns
# 90..98, rows 181..189) switches to place mode with it, and a click on the map at screen pixel
# (158, 162), that point at the start-up magnification 2, puts it down. Waits until the
# capture $2 differs from $1.
placeinfantry() {
    clickpicture 94 185
    sleep 0.3
    clickpicture 158 162
    sleep 0.3
    pointat 300 20
    waitfor "$1" "$2"
}

# The game saved as $2 through S from the picture captured in $1, and back to the map with a
# space, as a player does: the prompt, the line that says it is saved and the map again are
# captured into $WORK/prompt$3.png, saved$3.png and back$3.png ($3 nothing by default).
saveas() {
    key s
    waitfor "$1" "$WORK/prompt${3:-}.png"
    xdotool type --delay 30 "$2"
    key Return
    waitfor "$WORK/prompt${3:-}.png" "$WORK/saved${3:-}.png"
    key space
    waitfor "$WORK/saved${3:-}.png" "$WORK/back${3:-}.png"
}

# Esc and y: the board asks whether to quit and ends with status 0. The question is captured
# into $WORK/question.png once it differs from the capture $1, or, without one, once it has
# settled.
quitboard() {
    key Escape
    if [[ -n ${1:-} ]]; then
        waitfor "$1" "$WORK/question.png"
    else
        settled "$WORK/question.png"
    fi
    key y
    waitexit 0
}

# A turn sent in a link: the opening position, as theirs.gmf, sent whole by kxturn from a
# folder of its own ($SENDER); the link in $LINK.
makelink() {
    SENDER=$WORK/sender
    mkdir "$SENDER"
    cp "$DATA/kxbord2.pcx" "$SENDER/"
    cp "$DATA/atstart.gmf" "$SENDER/theirs.gmf"
    LINK=$(cd "$SENDER" && KXBOARD_PAGE=https://example.org/play/ "$(dirname "$KXBOARD")/kxturn" link --whole theirs.gmf)
}
