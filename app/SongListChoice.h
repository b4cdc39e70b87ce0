// Which copy of the song list the catalogue was built from: 1 the built-in list, 0 the
// downloaded one. The song-list loader sets it; the song-file lookup reads it to try that list's
// copy of a song first.
#pragma once

extern int UseBuiltinSongList;
