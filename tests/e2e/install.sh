#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix validates
# (desktop entry, metainfo, the world file's MIME type, known by its name
# and by its first bytes), and the installed game run with a fresh HOME
# keeps a world saved from the pause menu, a screenshot, its settings and
# its options in ~/.local/share/quarrow/, nothing beside its executable. A
# data folder that cannot be made is an "ERRORE" at start-up. The Debian
# package builds, depends on the libraries the game links, states both
# licences, and Debian's checker lintian finds nothing to say against it
# (no error, no warning, no hardening gap); with QUARROW_TEST_APT_INSTALL=1
# (CI) it installs with apt, and the installed /usr/games/quarrow starts.
source "$(dirname "$0")/lib.sh"
setup
BUILD="$(dirname "$GAME_BIN")"
PREFIX="$WORK/prefix"
bounded cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
for size in 16 24 32 48 64 128 256; do
    [ -s "$PREFIX/share/icons/hicolor/${size}x${size}/apps/quarrow.png" ] || fail "no ${size}px icon installed"
done
[ -s "$PREFIX/share/man/man6/quarrow.6.gz" ] || fail "no man page installed"
for f in copyright changelog.gz; do
    [ -s "$PREFIX/share/doc/quarrow/$f" ] || fail "no $f installed in share/doc/quarrow"
done
DESKTOP="$PREFIX/share/applications/org.quarrow.Quarrow.desktop"
out="$(bounded desktop-file-validate "$DESKTOP" 2>&1)" && [ -z "$out" ] || fail "desktop-file-validate: $out"
bounded appstreamcli validate --no-net "$PREFIX/share/metainfo/org.quarrow.Quarrow.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$PREFIX/share/metainfo/"*.xml 2>&1)"
grep -q "^StartupWMClass=quarrow$" "$DESKTOP" || fail "the desktop entry names another window class"

# --- The shared world file's type, as the desktop's MIME database sees it ---
MIME_XML="$PREFIX/share/mime/packages/org.quarrow.Quarrow.xml"
[ -s "$MIME_XML" ] || fail "no MIME package installed in share/mime/packages"
out="$(bounded xmllint --noout "$MIME_XML" 2>&1)" || fail "xmllint: $out"
grep -q "^MimeType=application/x-quarrow-world;$" "$DESKTOP" && grep -q "^Exec=quarrow %f$" "$DESKTOP" ||
    fail "the desktop entry does not open world files"
# A database of its own, in a folder searched only by the commands below
# (update-mime-database says nothing unless something is wrong then).
MIME_DATA="$WORK/mime-data"
mkdir -p "$MIME_DATA/mime/packages"
cp "$MIME_XML" "$MIME_DATA/mime/packages/"
out="$(XDG_DATA_HOME="$MIME_DATA" XDG_DATA_DIRS="$MIME_DATA" bounded update-mime-database "$MIME_DATA/mime" 2>&1)" &&
    [ -z "$out" ] || fail "update-mime-database: $out"
[ -s "$MIME_DATA/mime/application/x-quarrow-world.xml" ] || fail "the MIME database has no application/x-quarrow-world"
# Known by its name alone, and by its first bytes alone.
printf 'QUARROW\032' >"$WORK/by-content"
echo "anything at all" >"$WORK/by-name.quarrow"
printf 'QUARROW' >"$WORK/not-a-world"
content_type() {
    XDG_DATA_HOME="$MIME_DATA" XDG_DATA_DIRS="$MIME_DATA" bounded gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
for f in by-content by-name.quarrow; do
    type="$(content_type "$WORK/$f")"
    [ "$type" = application/x-quarrow-world ] || fail "$f is taken for '$type', not a world"
done
type="$(content_type "$WORK/not-a-world")"
[ "$type" != application/x-quarrow-world ] || fail "a file without the world's magic is taken for a world"

# --- A fresh player runs the installed game ---
export HOME="$WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
DATA="$HOME/.local/share/quarrow"
GAME_CMD="$PREFIX/bin/quarrow"
start_game
[ "$(timeout 5 xprop -id "$WINDOW" WM_CLASS 2>/dev/null)" = 'WM_CLASS(STRING) = "quarrow", "quarrow"' ] ||
    fail "window class: $(timeout 5 xprop -id "$WINDOW" WM_CLASS 2>&1)"
enter_new_world
press_until F4 test -s "$DATA/Screenshots/Screenshot0.png"
press_until Escape pause_on paused 290
press_until Down pause_on pause-save 310
press_until Return eval '[ -s "$DATA/Mondo1.data" ] && [ -s "$DATA/SemeM1.data" ]'
wait_for "the pause menu after the save" 20 pause_on after-save 310
close_window
wait_exit 30
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS$(game_errors)"
for f in Settings.data Options.txt; do [ -s "$DATA/$f" ] || fail "no $f in $DATA"; done
[ "$(ls -A "$PREFIX/bin")" = quarrow ] || fail "files beside the installed game: $(ls -A "$PREFIX/bin")"
LEFT="$(cd "$WORK" && ls -d Settings.data Options.txt Mondo* SemeM* Quarrow.lock Screenshots 2>/dev/null || true)"
[ -z "$LEFT" ] || fail "game files in the folder it was started from: $LEFT"

# --- A data folder that cannot be made: ERRORE at start-up, no game ---
touch "$WORK/not-a-folder"
status=0
XDG_DATA_HOME="$WORK/not-a-folder/data" DISPLAY= timeout 20 "$PREFIX/bin/quarrow" 2>"$WORK/errore.txt" || status=$?
[ "$status" = 255 ] && grep -q "^ERRORE: .*$WORK/not-a-folder/data/quarrow/" "$WORK/errore.txt" ||
    fail "an unusable data folder gave status $status and: $(cat "$WORK/errore.txt")"

# --- The Debian package ---
( cd "$BUILD" && timeout 300 cpack -G DEB >"$WORK/cpack.txt" 2>&1 ) || fail "cpack: $(tail -5 "$WORK/cpack.txt")"
DEB="$(ls "$BUILD"/quarrow_*_*.deb | head -1)"
depends="$(dpkg-deb -f "$DEB" Depends)"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libgl1; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
contents="$(dpkg-deb -c "$DEB")"
for path in ./usr/share/quarrow/installed ./usr/games/quarrow ./usr/share/doc/quarrow/copyright \
    ./usr/share/doc/quarrow/changelog.gz ./usr/share/man/man6/quarrow.6.gz \
    ./usr/share/mime/packages/org.quarrow.Quarrow.xml; do
    grep -q " $path\$" <<<"$contents" || fail "the package has no $path"
done
ls "$BUILD"/quarrow-dbgsym_*.ddeb >/dev/null 2>&1 || fail "no -dbgsym package beside $DEB"
copyright="$(dpkg-deb --fsys-tarfile "$DEB" | tar -xO ./usr/share/doc/quarrow/copyright)"
for licence in MIT OFL-1.1; do
    grep -q "^License: $licence\$" <<<"$copyright" || fail "the copyright file does not state the $licence licence"
done
# Every tag lintian shows, down to the informational ones: errors and
# warnings fail, and so does any hardening tag (those are informational).
timeout 300 lintian --display-info --no-tag-display-limit "$DEB" >"$WORK/lintian.txt" 2>&1 ||
    [ $? = 2 ] || fail "lintian did not run: $(tail -5 "$WORK/lintian.txt")"
complaints="$(grep -E '^(E|W): |hardening' "$WORK/lintian.txt" || true)"
[ -z "$complaints" ] || fail "lintian on $(basename "$DEB"):
$complaints"
if [ "${QUARROW_TEST_APT_INSTALL:-0}" = 1 ]; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive timeout 300 $SUDO apt-get install -y "$DEB" >"$WORK/apt.txt" 2>&1 ||
        fail "apt-get install $DEB: $(tail -5 "$WORK/apt.txt")"
    [ -x /usr/games/quarrow ] && [ -f /usr/share/applications/org.quarrow.Quarrow.desktop ] ||
        fail "the package did not install the game and its menu entry"
    # The packaged game starts as the menu starts it, and keeps its files
    # in the player's data folder.
    export HOME="$WORK/home-packaged"
    mkdir -p "$HOME"
    GAME_CMD=/usr/games/quarrow
    start_game
    close_window
    wait_exit 30
    [ "$EXIT_STATUS" = 0 ] || fail "the packaged game: exit status $EXIT_STATUS$(game_errors)"
    [ -s "$HOME/.local/share/quarrow/Settings.data" ] || fail "the packaged game kept no settings in its data folder"
fi
echo "install: ok"
