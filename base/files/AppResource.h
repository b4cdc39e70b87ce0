// The built-in data files ("APPRES" resources): a sorted table of names and byte ranges that the
// build generates and the program registers at start. Names compare without regard to ASCII case.
#pragma once

#include "base/core/YTypes.h"

struct YAppResEntry {
  const char* name;  // UTF-8, e.g. "res_DrawableCtrl.xml"
  const unsigned char* begin;
  const unsigned char* end;
};

// An opened resource: read-only bytes of the executable and a read position.
struct YAppResource {
  const unsigned char* data;
  int64_t size;
  int64_t position;
};

// Makes `entries` (sorted by their upper-cased names) the table that lookups search. The table is
// not copied. A null table or a count of 0 leaves no resources.
void AppResRegisterTable(const YAppResEntry* entries, size_t count);
// The generated table of the executable (tools/appres), and its string table.
void RegisterBuiltInResources();
void RegisterBuiltInStringTable();

// The resource name of a relative path: every "/" and "\" turned into "_", in UTF-8.
// Returns the length, 0 when the path is empty, invalid or too long.
int PathToResourceName(const YWCHAR* path, char* out, int outSize);

int AppResourceExists(const YWCHAR* relativePath);
// A new record at position 0 (free it with CloseAppResource), or null.
YAppResource* OpenAppResource(const YWCHAR* relativePath);
void CloseAppResource(YAppResource* resource);
// The registered table (sorted by upper-cased name) and its length, for callers that list what is
// built in.
size_t AppResGetTable(const YAppResEntry** entries);
// Finds a resource by its name; null when there is none.
const YAppResEntry* FindAppResource(const char* name);
