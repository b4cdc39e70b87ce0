// Song file names: the key under which a song's score is stored, and where its file is found.
#pragma once

#include "base/core/YTypes.h"

// 1 for a plain file name: not empty, without "/", "\\", ":" or "..". Song names come from the
// downloaded song list, outside data that must never name a path.
int IsBareFileName(const YWCHAR* name);

// The score key of a song file: the name with "_tnver" and what follows it up to the next '.'
// removed (babaquna_ly_tnver2.mid -> babaquna_ly.mid); without a '.' after it the name ends
// there. Returns the key's length; 0 for a null name or a key that does not fit.
int MakeSongKey(const YWCHAR* fileName, YWCHAR* key, int keySize);

// Finds a song's file: the built-in copy "default/<name>" (AppRes folder or built-in resources)
// and the downloaded copy in the program folder, the copy of the song list in use first. Copies
// the path of the first that exists into outPath (YMAX_PATH units; may be null) and returns 1;
// 0 when neither exists. A name is a bare file name: one that holds "/", "\", ":" or ".." (the
// downloaded list is outside data) is refused with 0.
int ResolveSongFile(const YWCHAR* fileName, YWCHAR* outPath);
