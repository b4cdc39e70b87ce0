// Parsers of the attribute and element values that the program's XML formats share: colours,
// lengths with units, integer lists, booleans, font sizes and keyword sets. Inputs are
// terminated texts (attribute values from the parsers); nothing here writes to them.
#pragma once

#include <cstdint>

#include "base/xml/CYXmlDelegator.h"
#include "base/core/YRect.h"
#include "base/core/YTypes.h"

// Colours are 0xAABBGGRR. "#RRGGBB", "#AARRGGBB" or "r,g,b[,a]", optionally after a '{'.
uint32_t ParseXmlColor(const char* text);
uint32_t ParseXmlColorW(const YWCHAR* text);
// Up to four "{colour}" groups one after the other; missing ones take the first. Returns the
// number of groups read; 0 means nothing was written.
int ParseXmlColor4(const char* text, uint32_t colors[4]);

// A length with its unit, in pixels: no unit (or a ',' next) quarter-millimetres, "px", "in",
// "mm", "pt", "HD" and "LD" (any case) density pixels; an unknown unit is pixels.
float ParseXmlLength(const char* text);
// 2, 4 or 6 comma-separated lengths as truncated pixels; only those present are written.
// Return the number written.
int ParseXmlLength2(const char* text, int values[2]);
int ParseXmlLength4(const char* text, int values[4]);
int ParseXmlLength6(const char* text, int values[6]);
// The "left", "top", "right" and "bottom" attributes (lengths) into rect; absent ones leave
// their side. Returns the number of sides set.
int ParseRectAttrsA(const YXmlAttrA* attrs, YRect* rect);

// "a,b": the second only when a comma follows. Return the number written.
int ParseInt2A(const char* text, int* first, int* second);
int ParseIntPairW(const YWCHAR* text, int* first, int* second);
// One to four comma-separated integers; missing ones take the first. Returns the number read.
int ParseInt4A(const char* text, int values[4]);

// "true" (any case) or "1" give 1; anything else 0.
int ParseBoolA(const char* text);
int ParseBoolW(const YWCHAR* text);
// "normal", "small", "big" (the device's font sizes) or a number; anything else the normal size.
float ParseFontSizeA(const char* text);
float ParseFontSizeW(const YWCHAR* text);

// Image density flags: "auto" 0x800, "xhd" 0x1000, "xxhd" 0x2000, "hd" 0x400, "md" 0x200,
// "ld" 0x100; anything else 0.
int ParseDensityA(const char* text);
int ParseDensityW(const YWCHAR* text);
// "vert" 0x100000; anything else 0.
uint32_t ParseOrientationA(const char* text);
// "none", "solid", "g1c2", "g2c3", "g2c4", "g3c4", "l2c2": 0 and 0x1000000 to 0x6000000.
uint32_t ParseGradientA(const char* text);
// "normal" 0, "selected"/"focused" 0x20000000, "pressed" 0x40000000, "disabled" 0x80000000.
uint32_t ParseDrawableStateA(const char* text);
// Comma lists of corner or edge keywords; the list stops at the first unknown word.
uint32_t ParseCornerFlagsA(const char* text);
uint32_t ParseEdgeFlagsA(const char* text);

// 0 when text starts with keyword followed by ',' or the end; 1 when something else follows;
// -1 when text does not start with keyword.
int MatchKeywordA(const char* text, const char* keyword);
// Copies the text between the next `open` and the following `close` into out (at most
// outSize - 1 characters, always terminated) and returns the position after `close`; null, with
// an empty out, when either is missing.
const char* ExtractBracedA(char* out, int outSize, const char* text, char open, char close);
