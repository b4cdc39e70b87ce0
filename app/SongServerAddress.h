// Where the song server is and how its URLs are made: the server's address is a setting, "host"
// or "host:port" (port 80 when none is given); empty means the program has no server.
#pragma once

#include "base/core/YTypes.h"

// Longest host name kept, without the port.
constexpr int kSongServerHostMax = 253;
// Room for any URL the client sends, terminator included.
constexpr int kSongServerUrlSize = 1024;

// Takes "host" or "host:port". A host holds letters, digits, '-' and '.' only; a port is 1 to
// 65535. Null or "" means no server. Returns 1; 0 for a malformed address, which also leaves
// the program without a server.
int SetSongServerAddress(const char* address);
// The host name alone ("" for no server) and the port.
const char* GetSongServerHost();
int GetSongServerPort();
// The host as HTTP names it in a URL, in Host and in Referer: the host name, with ":port" after
// it when the port is not 80.
const char* GetSongServerAuthority();

// The server's URL table: entry 0 the authority; 1 the version-check format ("%d" twice), 2 the
// newest song list, 3 the prefix of song-file URLs, all as whole "http://" URLs. `testSet` picks
// the test folder. Returns the length written; 0 for an unknown entry or when it does not fit.
int MakeSongServerUrl(int entry, bool testSet, char* buffer, int bufferSize);

// Appends a song's file name to a URL, as UTF-8 with every byte outside A-Z a-z 0-9 - . _ ~
// written as %XX. Returns the new length; 0 (buffer left terminated at its old end) when the
// name is not a plain file name (empty, holding '/', '\', ':' or ".."), holds a control
// character or a space, or the URL would not fit.
int AppendSongFileToUrl(const YWCHAR* fileName, char* url, int bufferSize);
