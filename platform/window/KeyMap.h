// X key symbols to the virtual-key codes and characters that key messages carry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// Virtual keys the toolkit's key map knows (the letters and digits are their ASCII capitals).
constexpr uint32_t kVkBack = 0x08;
constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkClear = 0x0C;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkMenu = 0x12;  // Alt
constexpr uint32_t kVkPause = 0x13;
constexpr uint32_t kVkCapital = 0x14;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkPrior = 0x21;  // Page Up
constexpr uint32_t kVkNext = 0x22;   // Page Down
constexpr uint32_t kVkEnd = 0x23;
constexpr uint32_t kVkHome = 0x24;
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkSnapshot = 0x2C;
constexpr uint32_t kVkInsert = 0x2D;
constexpr uint32_t kVkDelete = 0x2E;
constexpr uint32_t kVkLeftWin = 0x5B;
constexpr uint32_t kVkRightWin = 0x5C;
constexpr uint32_t kVkApps = 0x5D;
constexpr uint32_t kVkNumpad0 = 0x60;  // to 0x69
constexpr uint32_t kVkMultiply = 0x6A;
constexpr uint32_t kVkAdd = 0x6B;
constexpr uint32_t kVkSeparator = 0x6C;
constexpr uint32_t kVkSubtract = 0x6D;
constexpr uint32_t kVkDecimal = 0x6E;
constexpr uint32_t kVkDivide = 0x6F;
constexpr uint32_t kVkF1 = 0x70;  // to F24, 0x87
constexpr uint32_t kVkNumLock = 0x90;
constexpr uint32_t kVkScroll = 0x91;
constexpr uint32_t kVkOem1 = 0xBA;  // ;:
constexpr uint32_t kVkOemPlus = 0xBB;
constexpr uint32_t kVkOemComma = 0xBC;
constexpr uint32_t kVkOemMinus = 0xBD;
constexpr uint32_t kVkOemPeriod = 0xBE;
constexpr uint32_t kVkOem2 = 0xBF;  // /?
constexpr uint32_t kVkOem3 = 0xC0;  // `~
constexpr uint32_t kVkOem4 = 0xDB;  // [{
constexpr uint32_t kVkOem5 = 0xDC;  // \|
constexpr uint32_t kVkOem6 = 0xDD;  // ]}
constexpr uint32_t kVkOem7 = 0xDE;  // '"

// The virtual key of a key symbol (shifted or not), 0 for a key without one.
uint32_t VirtualKeyFromKeysym(uint32_t keysym);
// The character a key symbol types: Latin-1, the Unicode range (0x01000000 + code point), and
// Backspace, Tab, Enter, Escape and the keypad's characters; 0 for none.
uint32_t CodePointFromKeysym(uint32_t keysym);
// UTF-16 units of a code point into `out`: 1 or 2, or 0 for a surrogate or a value past U+10FFFF.
size_t EncodeUtf16(uint32_t codePoint, char16_t out[2]);

}  // namespace plat
