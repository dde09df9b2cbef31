#!/bin/sh
# Fetches a Debian source package into a folder of the web build with a private apt sources
# list and state, so the machine's apt configuration is never touched.
# Usage: fetch-source.sh PACKAGE DEST_DIR
set -eu
package=$1
mkdir -p "$2"; dest=$(cd "$2" && pwd)
[ -n "$package" ] && [ -n "$dest" ] || { echo "usage: $0 PACKAGE DEST_DIR" >&2; exit 2; }
case $package in *[!a-z0-9.+-]*) echo "$0: bad package name: $package" >&2; exit 2;; esac
if [ -f "$dest/$package.ready" ]; then exit 0; fi
mkdir -p "$dest/apt/lists/partial" "$dest/apt/cache/archives/partial" "$dest/src"
. /etc/os-release
printf 'deb-src http://deb.debian.org/debian %s main\n' "$VERSION_CODENAME" > "$dest/apt/sources.list"
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="-o APT::Sandbox::User=root"
apt_opts="$sandbox -o Dir::Etc::SourceList=$dest/apt/sources.list -o Dir::Etc::SourceParts=/dev/null \
 -o Dir::State::Lists=$dest/apt/lists -o Dir::Cache=$dest/apt/cache -o Debug::NoLocking=1"
# shellcheck disable=SC2086
apt-get $apt_opts -qq update
cd "$dest/src"
# shellcheck disable=SC2086
apt-get $apt_opts -qq --download-only source "$package"
dsc=$(ls "$package"_*.dsc | head -n 1)
rm -rf "$package"
dpkg-source --no-check -x "$dsc" "$package" >/dev/null
touch "../$package.ready"
