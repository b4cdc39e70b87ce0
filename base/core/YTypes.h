// Basic types shared by the whole program.
#pragma once

#include <cstddef>
#include <cstdint>

// Wide text is UTF-16 everywhere; narrow text is UTF-8.
using YWCHAR = char16_t;

// The module instance handle handed to the library's start-up hooks (unused on Linux, kept for
// the hooks' shape).
using YHINSTANCE = void*;

// Longest path, in characters, that the library builds or accepts.
constexpr int YMAX_PATH = 1024;
