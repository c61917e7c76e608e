#!/bin/bash
# installed.sh: kxboard as a player gets it: installed into a throwaway DESTDIR, its desktop
# files checked, then run from an empty folder with no data set beside it: the title, the
# opening position, a save that lands in that folder, a report from kxplay. Then the bad
# starts: a players' folder that cannot be used, and a data file in neither place.
source "$(dirname "$0")/common.bash"
BUILD=$(realpath "$2/..")
ROOT=$WORK/root
DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"
usr=$ROOT/usr

for f in bin/kxboard bin/kxplay bin/kxturn share/applications/kxboard.desktop share/doc/kxboard/README.md \
    share/doc/kxboard/NATURAL-EARTH.md share/doc/kxboard/copyright; do
    [[ -s $usr/$f ]] || fail "not installed: $f"
done
for f in "$DATA"/*; do
    cmp -s "$f" "$usr/share/kxboard/$(basename "$f")" || fail "share/kxboard/$(basename "$f") is not the data set's"
done
[[ $(ls "$usr/share/kxboard" | wc -l) == $(ls "$DATA" | wc -l) ]] || fail "share/kxboard holds more than the data set"
for size in 16 32 48 64 128 256; do
    for icon in apps/kxboard mimetypes/application-x-kxboard-game; do
        [[ $(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/$icon.png") == "${size}x$size" ]] ||
            fail "no ${size}x$size icon $icon"
    done
done
for icon in apps/kxboard mimetypes/application-x-kxboard-game; do
    xmllint --noout "$usr/share/icons/hicolor/scalable/$icon.svg" || fail "the scalable $icon is not well-formed"
done
# The licence, in the machine-readable form, for the board and for the map data.
grep -q "^License: Expat" "$usr/share/doc/kxboard/copyright" && grep -q "Permission is hereby granted" "$usr/share/doc/kxboard/copyright" &&
    grep -q "^License: public-domain" "$usr/share/doc/kxboard/copyright" || fail "the copyright file names no licence"
desktop-file-validate "$usr/share/applications/kxboard.desktop" || fail "desktop-file-validate"
xmllint --noout "$usr/share/mime/packages/kxboard.xml" || fail "the game files' type is not well-formed"
# The menu entry names the installed program by its whole path (a menu may lack /usr/games).
grep -qx "Exec=/usr/bin/kxboard --home %f" "$usr/share/applications/kxboard.desktop" ||
    fail "the menu entry does not start the installed program: $(grep ^Exec "$usr/share/applications/kxboard.desktop")"
# A game file is the board's to the desktop: its type, with the board's icon for it.
cp -r "$usr/share/mime" "$WORK/mime"
update-mime-database "$WORK/mime" >"$WORK/mime.log" 2>&1 || fail "update-mime-database: $(cat "$WORK/mime.log")"
grep -qx 'application/x-kxboard-game:\*\.gmf' <(cut -d: -f2- "$WORK/mime/globs2") || fail "*.gmf is not a game file"
grep -qx 'application/x-kxboard-game:application-x-kxboard-game' "$WORK/mime/icons" || fail "a game file has no icon of its own"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$WORK/appstream.log" ||
    fail "appstreamcli: $(cat "$WORK/appstream.log")"
! grep -Eq '^[EW]:' "$WORK/appstream.log" || fail "appstreamcli warns: $(cat "$WORK/appstream.log")"
for want in '<project_license>MIT</project_license>' '<developer_name>' '<keyword>' '<release version=' \
    '/screenshots/opening.png' '/screenshots/changes.png' '/screenshots/report.png'; do
    grep -qF "$want" "$usr"/share/metainfo/*.metainfo.xml || fail "the metadata has no $want"
done
for page in "$usr"/share/man/man6/*.6.gz; do
    MANWIDTH=80 man -l "$page" 2>"$WORK/man.err" | grep -q '^NAME' || fail "man -l $(basename "$page") shows no page"
    [[ ! -s $WORK/man.err ]] || fail "man -l $(basename "$page"): $(cat "$WORK/man.err")"
done
# kxboard(6): the keys of the one table the README's are made from, where to find the files.
LC_ALL=C MANWIDTH=200 man -l "$usr/share/man/man6/kxboard.6.gz" >"$WORK/man.txt" 2>/dev/null
for want in KEYS ENVIRONMENT FILES XDG_DOCUMENTS_DIR DISPLAY unsaved.gmf /usr/share/kxboard 'kxturn(6)'; do
    grep -q "$want" "$WORK/man.txt" || fail "kxboard(6) says nothing of $want"
done
while IFS='|' read -r keys _; do
    keys=${keys% }
    keys=${keys//\`/}
    grep -qF -- "       $keys" "$WORK/man.txt" || fail "kxboard(6) lists no $keys"
done < <(grep -v '^#' "$(dirname "$0")/../../docs/keys.txt" | grep .)
for program in "$usr"/bin/*; do
    [[ -s $usr/share/man/man6/$(basename "$program").6.gz ]] || fail "no manual page for $(basename "$program")"
done

# kxplay from an empty folder: the installed data set, a report written there.
mkdir "$WORK/play"
printf 'key space\nkey f5\nkey 1\ntype uk.txt\nkey enter\nkey space\nkey q\nkey y\n' >"$WORK/report.kxs"
(cd "$WORK/play" && "$usr/bin/kxplay" "$WORK/report.kxs") 2>"$WORK/play.err" || fail "kxplay: $(cat "$WORK/play.err")"
[[ -s $WORK/play/uk.txt && ! -s $WORK/play.err ]] || fail "kxplay wrote no report: $(cat "$WORK/play.err")"
# kxturn reads the opening from the installed data set where the folder has none, as L and W do.
(cd "$WORK/play" && "$usr/bin/kxturn" changes atstart.gmf atstart.gmf >"$WORK/changes.txt" 2>"$WORK/changes.err") ||
    fail "kxturn changes atstart.gmf: $(cat "$WORK/changes.err")"
cp -r "$DATA" "$WORK/built"
(cd "$WORK/built" && "$BUILD/kxplay" "$WORK/report.kxs") || fail "the build's kxplay"
cmp -s "$WORK/play/uk.txt" "$WORK/built/uk.txt" || fail "the installed board's report differs from the build's"

# kxboard from an empty folder: the opening, saved as it stands, is the installed opening.
KXBOARD=$usr/bin/kxboard
RUNBOARD=("$KXBOARD")
DATA=$WORK/empty
mkdir "$DATA"
startx
passtitle
settled "$WORK/map.png"
# The window carries the board's icon and the desktop entry's class, for the task switcher.
xprop -id "$WID" _NET_WM_ICON >"$WORK/icon.txt"
grep -q "Icon (64 x 64)" "$WORK/icon.txt" || fail "the window has no icon of the board's"
[[ $(xprop -id "$WID" WM_CLASS) == *'"kxboard", "kxboard"'* ]] || fail "the window's class is not kxboard"
saveas "$WORK/map.png" "first.gmf"
quitboard "$WORK/back.png"
[[ ! -s $WORK/board.out ]] || fail "kxboard complained: $(cat "$WORK/board.out")"
cmp -s "$DATA/first.gmf" "$usr/share/kxboard/atstart.gmf" || fail "the board did not start on the opening position"
[[ $(ls "$DATA" | tr '\n' ' ') == "first.gmf first.log " ]] || fail "the empty folder holds more than the save and its log: $(ls "$DATA")"
head -1 "$DATA/first.log" | grep -q '^kxboard game log' || fail "first.log is no game log"

# As the menu starts it, for a new user: the menu entry's Exec line as it stands (installed to
# a prefix of its own, so the path it names is real), a game file with a space and accents
# for %f, a PATH without the programs' folder, and a home whose desktop keeps the documents
# in ~/Dokumente. The window's title names the game, and marks a change; the save lands in
# ~/Dokumente/kxboard, the one folder made.
inst=$WORK/inst
cmake --install "$BUILD" --prefix "$inst" >"$WORK/install2.log" || fail "install: $(cat "$WORK/install2.log")"
entry=$(sed -n 's/^Exec=//p' "$inst/share/applications/kxboard.desktop")
[[ $entry == "$inst/bin/kxboard --home %f" ]] || fail "the menu entry's Exec line: $entry"
read -ra command <<<"${entry% %f}"
newhome=$WORK/newuser
mkdir -p "$newhome/.config" "$newhome/Dokumente" "$WORK/mail"
printf 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n' >"$newhome/.config/user-dirs.dirs"
game="$WORK/mail/Zug 3 für Österreich.gmf"
cp "$usr/share/kxboard/atstart.gmf" "$game"
(cd / && exec env -i PATH=/usr/bin:/bin HOME="$newhome" DISPLAY="$DISPLAY" ASAN_OPTIONS=detect_leaks=0 \
    "${command[@]}" "$game") >"$WORK/board.out" 2>&1 &
BOARD=$!
findwindow
titled() { # wait until the window's title is $1
    local name=
    for _ in $(seq 50); do
        name=$(xdotool getwindowname "$WID")
        [[ $name == "$1" ]] && return 0
        sleep 0.1
    done
    fail "the window's title is \"$name\", not \"$1\""
}
settled "$WORK/menu-title.png"
key space
titled "kxboard — Zug 3 für Österreich.gmf"
settled "$WORK/menu-map.png"
key d
clickpicture 184 92
titled "*kxboard — Zug 3 für Österreich.gmf"
key s
waitfor "$WORK/menu-map.png" "$WORK/menu-prompt.png"
xdotool type --delay 30 "placed.gmf"
key Return
titled "kxboard — placed.gmf"
key space
key Escape
sleep 0.5
key y
waitexit 0
[[ ! -s $WORK/board.out ]] || fail "kxboard from the menu complained: $(cat "$WORK/board.out")"
[[ $(ls "$newhome/Dokumente/kxboard" | tr '\n' ' ') == "placed.gmf placed.log " && ! -e $newhome/kxboard ]] ||
    fail "the save and its game log are not in the documents folder's kxboard alone"

# A --folder that is a file: one line, a message box after the title, the board in the
# current folder, the file untouched.
echo mine >"$WORK/notes"
DATA=$WORK/here
mkdir "$DATA"
startboard() { # as common.bash's, with the option
    (cd "$DATA" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$KXBOARD" --folder "$WORK/notes") \
        >"$WORK/board.out" 2>&1 &
    BOARD=$!
    findwindow
}
passtitle folder
key space
waitfor "$WORK/folder-map0.png" "$WORK/folder-map.png"
key Escape
sleep 0.5
key y
waitexit 0
[[ $(wc -l <"$WORK/board.out") == 1 ]] && grep -q "cannot use the players' folder $WORK/notes: it is not a folder; working in $DATA" "$WORK/board.out" ||
    fail "not one clear line for a --folder that is a file: $(cat "$WORK/board.out")"
[[ $(cat "$WORK/notes") == mine && -z $(ls "$DATA") ]] || fail "a file was touched"
# The message box differs from the map it then gives way to.
[[ $(differ "$WORK/folder-map0.png" "$WORK/folder-map.png") != 0 ]] || fail "no message box was shown"

# An unwritable players' folder (as a user without the right; root has every right): its
# games are read from it, the saves go to the folder started in, and the board says so.
mkdir -p "$WORK/home/kxboard"
chmod 555 "$WORK/home/kxboard"
chmod 755 "$WORK"
asuser=()
[[ $(id -u) == 0 ]] && asuser=(setpriv --reuid=65534 --regid=65534 --clear-groups)
out=$(cd /tmp && HOME=$WORK/home DISPLAY= XDG_DOCUMENTS_DIR= XDG_CONFIG_HOME= "${asuser[@]}" "$KXBOARD" --home 2>&1) && fail "kxboard ran with no display"
grep -q "the players' folder $WORK/home/kxboard cannot be written (Permission denied): games are read from it and saved in /tmp$" <<<"$out" ||
    fail "no clear line for an unwritable players' folder: $out"
[[ -z $(ls "$WORK/home/kxboard") ]] || fail "something was made in the unwritable folder"

# A display named where no server is: one line naming it, no line of the display libraries'
# (Wayland's about XDG_RUNTIME_DIR among them).
n=99
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
out=$(cd "$WORK/play" && env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:$n \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$KXBOARD" 2>&1) &&
    fail "kxboard ran on a display that is not there"
[[ $out == "kxboard: cannot reach the display: cannot open the X11 display :$n" ]] ||
    fail "not the one line for a display that is not there: $out"

# A data file in neither place: one line naming it and both places; the board goes on.
cp -r "$ROOT" "$WORK/broken"
rm "$WORK/broken/usr/share/kxboard/blur1.pal"
(cd "$WORK/play" && "$WORK/broken/usr/bin/kxplay" "$WORK/report.kxs") 2>"$WORK/broken.err" || fail "kxplay without a palette"
[[ $(cat "$WORK/broken.err") == "kxplay: data file blur1.pal is neither in $WORK/play nor in $WORK/broken/usr/share/kxboard" ]] ||
    fail "not the one line for a missing palette: $(cat "$WORK/broken.err")"
echo "ok"
