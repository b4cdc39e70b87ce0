#include "app/SongListChoice.h"

// Until a list is loaded only the built-in songs are known.
int UseBuiltinSongList = 1;
