#!/usr/bin/env bash
# Regenerates every MIDI fixture from its ABC source with Debian's abc2midi, and the song fuzzer's
# seeds:
#   - the song reader's fixtures (tests/sound/players/fixtures): words as lyric events, running
#     status on; one file kept just as abc2midi writes it;
#   - the MIDI feeder's fixtures (tests/sound/engine/fixtures): two as abc2midi writes them, three
#     re-encoded through midicsv and csvmidi (which writes running status) after midi_edit.py has
#     merged their tracks (format 0), added system exclusive and lyric events, or added pitch bends.
#   tools/songfixtures/make-fixtures.sh [path/to/sngpack]
# Needs abc2midi, midicsv and python3-mido (scripts/install-deps.sh) and a built sngpack (default:
# the release build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/songfixtures
python=/usr/bin/python3
sngpack=${1:-$root/build/release/tools/sngpack/sngpack}
fixtures=$root/tests/sound/players/fixtures
feeder=$root/tests/sound/engine/fixtures
seeds=$root/fuzz/corpus/midi_song
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"

for abc in "$fixtures"/*.abc; do
  name=$(basename "$abc" .abc)
  abc2midi "$abc" -o "$work/$name.mid" -silent >/dev/null
  # Words as lyric events, running status on.
  "$python" "$here/karaoke_to_lyrics.py" "$work/$name.mid" "$fixtures/$name.mid"
done
# One file just as abc2midi writes it: karaoke text events, a status byte on every event.
cp "$work/ode-to-joy.mid" "$fixtures/ode-to-joy-abc2midi.mid"

for mid in "$fixtures"/*.mid; do
  name=$(basename "$mid" .mid)
  cp "$mid" "$seeds/$name.mid"
  "$sngpack" --kind 1 "$mid" "$seeds/$name-kind1.sng"
  "$sngpack" --kind 2 "$mid" "$seeds/$name-kind2.sng"
done

for tune in lyrics voices reel waltz bend; do
  abc2midi "$feeder/$tune.abc" -o "$work/feeder-$tune.mid" -silent >/dev/null
done
cp "$work/feeder-lyrics.mid" "$feeder/lyrics.mid"
cp "$work/feeder-voices.mid" "$feeder/voices.mid"
edit() {  # edit <tune> <operation> <output>
  midicsv "$work/feeder-$1.mid" "$work/feeder-$1.csv"
  "$python" "$here/midi_edit.py" "$2" <"$work/feeder-$1.csv" >"$work/feeder-$1-$2.csv"
  csvmidi -z "$work/feeder-$1-$2.csv" "$feeder/$3"
}
edit reel merge reel_format0.mid
edit waltz sysex waltz_sysex.mid
edit bend bend bend_running.mid
