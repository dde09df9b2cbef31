#!/bin/sh
# yard_scripts.sh TENDAYS: plays the console fuzzer's yard seeds as scripts on the yard, put
# together as the fuzz host puts it together (the parts of the game's content that
# content/from_game.txt names, then the yard's own files), so that the yard and its seeds stay
# playable while the engine changes under them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
grep -v '^#' "$here/content/from_game.txt" | while read -r part; do
    [ -z "$part" ] || cp -r "$here/../content/$part" "$content/"
done
cp -r "$here/content/." "$content/"
exec "$1" script --content-dir "$content" "$here"/corpus/console_yard/*.play
