#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed program:
# the desktop entry and metainfo pass their validators, the first start seeds
# the data folder of an empty home, a second start changes none of the
# teacher's files, an interrupted seeding is finished by the next start, the
# road of an activity works from the seeded folder, and nothing is ever
# written into the installed tree.
# Usage: run.sh <build folder> <installed road test program>
set -euo pipefail
BUILD="$1"
ROAD_TEST="$2"
ID=org.lexiquill.Lexiquill

WORK="$(mktemp -d "${TMPDIR:-/tmp}/lq-install.XXXXXX")"
PID=""
cleanup() {
    if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DEST="$WORK/root"
PREFIX=/usr
DESTDIR="$DEST" cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log"
TREE="$DEST$PREFIX"
SHARED="$TREE/share/lexiquill"

for f in bin/lexiquill share/lexiquill/TheLists.dat share/lexiquill/qlmdata.dat \
    share/lexiquill/howtopublish.htm share/lexiquill/images/qlmtitle.jpg \
    share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
    share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png \
    share/icons/hicolor/256x256/apps/$ID.png; do
    [ -f "$TREE/$f" ] || fail "not installed: $f"
done

# The tree as installed: every entry with its type and mode, every file's hash.
manifest() {
    (cd "$DEST" && find . -printf '%y %m %p %l\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}
manifest >"$WORK/manifest"
same_tree() { manifest | cmp -s - "$WORK/manifest" || fail "the installed tree changed $1"; }

desktop-file-validate "$TREE/share/applications/$ID.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$TREE/share/metainfo/$ID.metainfo.xml" || fail "metainfo"

# An empty home; the data folder is where QStandardPaths puts it.
HOMEDIR="$WORK/home"
mkdir -p "$HOMEDIR" "$WORK/runtime"
chmod 700 "$WORK/runtime"
DATA="$HOMEDIR/.local/share/Lexiquill"
ENVIRONMENT=(HOME="$HOMEDIR" XDG_DATA_HOME="$HOMEDIR/.local/share" XDG_CONFIG_HOME="$HOMEDIR/.config"
    XDG_CACHE_HOME="$HOMEDIR/.cache" XDG_STATE_HOME="$HOMEDIR/.local/state"
    XDG_RUNTIME_DIR="$WORK/runtime" XDG_DATA_DIRS="$TREE/share" XDG_CONFIG_DIRS="$WORK/etc"
    QT_QPA_PLATFORM=offscreen)
run() { env "${ENVIRONMENT[@]}" "$@"; }

# The commands answer without a window and write nothing.
[ "$(run "$TREE/bin/lexiquill" --version)" = "Lexiquill 1.0" ] || fail "--version"
# Read whole first: grep -q stops at its match, and the program writing on
# into a closed pipe would fail the line under pipefail.
help="$(run "$TREE/bin/lexiquill" --help)" || fail "--help"
grep -q -- '--version' <<<"$help" || fail "--help"
if run "$TREE/bin/lexiquill" --no-such-option 2>/dev/null; then fail "an unknown option is refused"; fi
[ -z "$(ls -A "$HOMEDIR")" ] || fail "a command wrote into the home folder"

# Starts a program (the installed one unless named) and waits until its
# title screen has loaded in the application folder (the data folder unless
# named): the title screen empties the temp folder, so a file put there is
# gone, and marks the first start in the settings.
start() {
    local program="${1:-$TREE/bin/lexiquill}" folder="${2:-$DATA}"
    if [ -d "$folder/temp" ]; then : >"$folder/temp/started"; fi
    # A plain command, not the function: $! is then the program itself, which
    # the kill below ends (a function would leave it running unseen).
    env "${ENVIRONMENT[@]}" "$program" >"$WORK/program.log" 2>&1 &
    PID=$!
    for _ in $(seq 600); do
        if [ -d "$folder/temp" ] && [ ! -e "$folder/temp/started" ] &&
            grep -q '^\*\*\*\*\*' "$folder/qlmdata.dat" 2>/dev/null; then
            break
        fi
        kill -0 "$PID" 2>/dev/null || { cat "$WORK/program.log" >&2; fail "the program ended"; }
        sleep 0.1
    done
    kill -0 "$PID" 2>/dev/null || fail "the program ended"
    [ -d "$folder/temp" ] && [ ! -e "$folder/temp/started" ] || fail "the title screen never loaded"
    if [ -n "${SECOND_COPY:-}" ]; then second_copy "$program" "$folder"; fi
    kill "$PID"
    wait "$PID" 2>/dev/null || true
    PID=""
}
# While a copy runs, a second one on the same folder says Lexiquill is already
# open (a message box it waits on) and never empties the temp folder.
second_copy() {
    local program="$1" folder="$2" second
    : >"$folder/temp/first-copy"
    env "${ENVIRONMENT[@]}" "$program" >"$WORK/second.log" 2>&1 &
    second=$!
    sleep 3
    kill "$second" 2>/dev/null || true
    wait "$second" 2>/dev/null || true
    [ -e "$folder/temp/first-copy" ] || fail "a second copy emptied the temp folder of the first"
}
# The teacher's files: everything of the data folder but the temp folder and
# the lock a running copy holds on it.
teacher_files() {
    (cd "$DATA" && find . \( -path ./temp -o -path ./.temp.lock \) -prune -o -printf '%y %m %p %l\n' |
        LC_ALL=C sort &&
        find . \( -path ./temp -o -path ./.temp.lock \) -prune -o -type f -print0 | LC_ALL=C sort -z |
        xargs -0 sha256sum)
}
# A seeded file is the shared one, byte for byte.
same_as_shared() {
    for f in "$@"; do cmp -s "$SHARED/$f" "$DATA/$f" || fail "$f is not the delivered file"; done
}

# First start: the data folder is seeded; the first-start mark is converted
# in the teacher's copy only.
start
same_as_shared TheLists.dat howtopublish.htm images/qlmtitle.jpg images/pageback.jpg
(cd "$SHARED" && find . -type f) | while read -r f; do [ -f "$DATA/$f" ] || fail "not seeded: $f"; done
[ "$(sed -n 3p "$DATA/qlmdata.dat" | tr -d '\r')" = "*****" ] || fail "first start not marked"
grep -q '^+++++' "$SHARED/qlmdata.dat" || fail "the shared settings were rewritten"
same_tree "by the first start"

# Second start: the teacher's lists and every other file stay as they are,
# also when a second copy is started meanwhile.
printf 'My list\r\nword\r\nits meaning\r\n' >"$DATA/TheLists.dat"
teacher_files >"$WORK/teacher"
SECOND_COPY=1 start
teacher_files | cmp -s - "$WORK/teacher" || fail "the second start changed the teacher's files"
same_tree "by the second start"

# A seeding cut short: files missing and a half-written copy left behind.
rm "$DATA/howtopublish.htm" "$DATA/images/qlmtitle.jpg"
head -c 10 "$SHARED/howtopublish.htm" >"$DATA/.howtopublish.htm.seed-Ab12Cd"
start
same_as_shared howtopublish.htm images/qlmtitle.jpg
[ ! -e "$DATA/.howtopublish.htm.seed-Ab12Cd" ] || fail "the half-written copy stayed"
grep -q '^My list' "$DATA/TheLists.dat" || fail "the teacher's lists were replaced"
same_tree "by finishing the seeding"

# A program with no shared data beside its folder, as in the build folder,
# keeps working in its own folder and leaves the data folder alone.
OWN="$WORK/build-like/app"
mkdir -p "$OWN"
cp "$TREE/bin/lexiquill" "$OWN/"
cp -r "$SHARED/." "$OWN/"
teacher_files >"$WORK/teacher"
SECOND_COPY=1 start "$OWN/lexiquill" "$OWN"
[ "$(sed -n 3p "$OWN/qlmdata.dat" | tr -d '\r')" = "*****" ] || fail "own folder not used"
teacher_files | cmp -s - "$WORK/teacher" || fail "the build-folder program touched the data folder"

# The road of an activity, in-process, from a data folder seeded from the tree.
run env LEXIQUILL_INSTALLED_SHARE="$SHARED" "$ROAD_TEST"
same_tree "by the road"
echo "install test passed"
