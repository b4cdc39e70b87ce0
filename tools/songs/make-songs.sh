#!/usr/bin/env bash
# Regenerates the built-in songs res/default/* from their ABC sources here, and the built-in
# song list res/SongList.ini (UTF-16) from SongList.xml (UTF-8).
#   tools/songs/make-songs.sh [path/to/sngpack [output root]]
# The output root (default: the source tree) gets res/default and res/SongList.ini. Needs
# abc2midi and python3-mido (scripts/install-deps.sh) and a built sngpack (default: the release
# build's). Songs named in SNG_KIND are stored scrambled as .sng of that kind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
sngpack=${1:-$root/build/release/tools/sngpack/sngpack}
outroot=${2:-$root}
out=$outroot/res/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A SNG_KIND=([minuet-in-g]=1 [row-your-boat]=1 [two-tigers]=2)

rm -rf "$out"
mkdir -p "$out"
for abc in "$here"/*.abc; do
  name=$(basename "$abc" .abc)
  abc2midi "$abc" -o "$work/$name.mid" -silent >/dev/null
  /usr/bin/python3 "$here/finish_song.py" "$work/$name.mid" "$abc" "$work/$name-done.mid"
  if [[ -n "${SNG_KIND[$name]:-}" ]]; then
    "$sngpack" --kind "${SNG_KIND[$name]}" "$work/$name-done.mid" "$out/$name.sng"
  else
    cp "$work/$name-done.mid" "$out/$name.mid"
  fi
done
/usr/bin/python3 "$here/make_song_list.py" "$here/SongList.xml" "$out" "$outroot/res/SongList.ini"
