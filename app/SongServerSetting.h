// The song server the program talks to: TINKLA_SONG_SERVER from the environment, "host" or
// "host:port", read at start-up. Unset or empty, the program has no server.
#pragma once

// Applies the setting; a malformed value is reported on standard error and leaves no server.
// Returns 1 when a server is set.
int ApplySongServerSetting();
