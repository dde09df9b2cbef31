#!/bin/sh
# yard_scripts.sh TENDAYS: plays the console fuzzer's yard seeds as scripts on the yard, put
# together as the fuzz host puts it together (the game's settings, input bindings and web data
# with the yard's scenes, templates and assets), so that the yard and its seeds stay playable
# while the engine changes under them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
cp "$here/../content/settings.json" "$here/../content/input.json" "$content/"
cp -r "$here/../content/promo" "$here/content/." "$content/"
exec "$1" script --content-dir "$content" "$here"/corpus/console_yard/*.play
