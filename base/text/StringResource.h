// Texts of the program's string table, in the user's language: Simplified Chinese for a "zh-CN"
// locale, English otherwise, and English wherever the chosen language lacks an id.
#pragma once

#include "base/text/CYStringW.h"
#include "base/core/YTypes.h"

// Loads the text of id into string; returns its length, or -1 (with the string cleared) when the
// table has no text for id.
int LoadStringResource(unsigned id, CYStringW& string);
// With a buffer: copies as much of the text as fits with its terminator (an empty text when id is
// missing) and returns the number of characters copied (0 when missing). With a null buffer:
// returns the text's length, or -1 when id is missing.
int LoadStringResourceBuf(unsigned id, YWCHAR* buffer, int bufferSize);
