// The song catalogue: the tree of SongInfo records built from the song list "SongList.ini", the
// built-in copy (a data file) or the downloaded one in the program folder, whichever has the
// higher list version.
#pragma once

#include "base/containers/CYTree.h"
#include "songs/SongInfo.h"

using SongTree = CYTreeT<SongInfo*>;

// The header version of the list in use (-1 before a list is read); the song server is told it.
extern int SongListVersion;
// Which copy the catalogue was built from: 1 the built-in list, 0 the downloaded one. The
// song-file lookup tries that list's copy of a song first.
extern int UseBuiltinSongList;
// Set when the user changes a song's channel or instrument; cleared when a list is loaded.
extern int SongSettingsChanged;

// Builds the catalogue (a catalogue still held is freed first). Returns 1, also when no list could
// be read (the catalogue is then empty); 0 when the tree cannot be allocated.
int LoadSongList();
// Deletes every record and the tree.
void FreeSongTree();
// Null before the first load.
SongTree* GetSongTree();
// For an item: counts the titled songs below it (through subfolders) that still need
// downloading, stores that in the item's record and returns it. For null: the sum over the
// top-level items.
int CountSongsToDownload(SongInfo** item);
