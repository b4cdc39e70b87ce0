/*
 * Passes the environment value on unchecked, as SetSongServerAddress does the checking; an unset
 * variable arrives as null and means no server, without a message.
 */
#include "app/SongServerSetting.h"

#include <cstdio>
#include <cstdlib>

#include "app/SongServerAddress.h"

int ApplySongServerSetting() {
  const char* value = std::getenv("TINKLA_SONG_SERVER");
  if (!SetSongServerAddress(value)) {
    std::fprintf(stderr,
                 "tinkla: TINKLA_SONG_SERVER is not \"host\" or \"host:port\"; no song server\n");
    return 0;
  }
  return GetSongServerHost()[0] ? 1 : 0;
}
