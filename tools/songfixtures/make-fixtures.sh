#!/usr/bin/env bash
# Regenerates the song reader's MIDI fixtures from their ABC sources, and the song fuzzer's seeds.
#   tools/songfixtures/make-fixtures.sh [path/to/sngpack]
# Needs abc2midi and python3-mido (scripts/install-deps.sh) and a built sngpack (default: the
# release build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sngpack=${1:-$root/build/release/tools/sngpack/sngpack}
fixtures=$root/tests/sound/players/fixtures
seeds=$root/fuzz/corpus/midi_song
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"

for abc in "$fixtures"/*.abc; do
  name=$(basename "$abc" .abc)
  abc2midi "$abc" -o "$work/$name.mid" -silent >/dev/null
  # Words as lyric events, running status on.
  /usr/bin/python3 "$root/tools/songfixtures/karaoke_to_lyrics.py" "$work/$name.mid" "$fixtures/$name.mid"
done
# One file just as abc2midi writes it: karaoke text events, a status byte on every event.
cp "$work/ode-to-joy.mid" "$fixtures/ode-to-joy-abc2midi.mid"

for mid in "$fixtures"/*.mid; do
  name=$(basename "$mid" .mid)
  cp "$mid" "$seeds/$name.mid"
  "$sngpack" --kind 1 "$mid" "$seeds/$name-kind1.sng"
  "$sngpack" --kind 2 "$mid" "$seeds/$name-kind2.sng"
done
