// Conversion between the library's narrow (UTF-8) and wide (UTF-16) text.
// Lengths are in units of the source; -1 means up to and including the terminator. With a null
// buffer or a size of 0 the functions return the size needed. A buffer that is too small gives 0.
// Invalid input becomes U+FFFD.
#pragma once

#include "base/YTypes.h"

int Utf8ToWide(const char* text, int length, YWCHAR* buffer, int bufferSize);
int WideToUtf8(const YWCHAR* text, int length, char* buffer, int bufferSize);
