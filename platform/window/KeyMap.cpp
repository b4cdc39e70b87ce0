/*
 * Turns an X key symbol into two independent answers: the virtual key for key-down and key-up
 * messages, and the code point the key types, which EncodeUtf16 then splits into the units a
 * character message carries. Contiguous ranges are computed arithmetically and the rest is looked
 * up, in a table for virtual keys and in a switch for characters. The functions keep no state, and
 * zero from either lookup means the symbol has no such answer.
 */
#include "platform/window/KeyMap.h"

namespace plat {

namespace {

struct KeyPair {
  uint32_t keysym;
  uint32_t vk;
};

// Named keys and the US punctuation keys, shifted symbols included.
constexpr KeyPair kNamedKeys[] = {
    {0xFF08, kVkBack},
    {0xFF09, kVkTab},
    {0xFE20, kVkTab},  // ISO_Left_Tab (Shift-Tab)
    {0xFF0B, kVkClear},
    {0xFF0D, kVkReturn},
    {0xFF8D, kVkReturn},
    {0xFF13, kVkPause},
    {0xFF14, kVkScroll},
    {0xFF1B, kVkEscape},
    {0xFF50, kVkHome},
    {0xFF51, kVkLeft},
    {0xFF52, kVkUp},
    {0xFF53, kVkRight},
    {0xFF54, kVkDown},
    {0xFF55, kVkPrior},
    {0xFF56, kVkNext},
    {0xFF57, kVkEnd},
    {0xFF61, kVkSnapshot},
    {0xFF63, kVkInsert},
    {0xFF67, kVkApps},
    {0xFF7F, kVkNumLock},
    {0xFF95, kVkHome},
    {0xFF96, kVkLeft},
    {0xFF97, kVkUp},
    {0xFF98, kVkRight},
    {0xFF99, kVkDown},
    {0xFF9A, kVkPrior},
    {0xFF9B, kVkNext},
    {0xFF9C, kVkEnd},
    {0xFF9D, kVkClear},
    {0xFF9E, kVkInsert},
    {0xFF9F, kVkDelete},
    {0xFF80, kVkSpace},
    {0xFFAA, kVkMultiply},
    {0xFFAB, kVkAdd},
    {0xFFAC, kVkSeparator},
    {0xFFAD, kVkSubtract},
    {0xFFAE, kVkDecimal},
    {0xFFAF, kVkDivide},
    {0xFFE1, kVkShift},
    {0xFFE2, kVkShift},
    {0xFFE3, kVkControl},
    {0xFFE4, kVkControl},
    {0xFFE5, kVkCapital},
    {0xFFE9, kVkMenu},
    {0xFFEA, kVkMenu},
    {0xFFE7, kVkMenu},
    {0xFFE8, kVkMenu},
    {0xFFEB, kVkLeftWin},
    {0xFFEC, kVkRightWin},
    {0xFFFF, kVkDelete},
    {0x20, kVkSpace},
    {';', kVkOem1},
    {':', kVkOem1},
    {'=', kVkOemPlus},
    {'+', kVkOemPlus},
    {',', kVkOemComma},
    {'<', kVkOemComma},
    {'-', kVkOemMinus},
    {'_', kVkOemMinus},
    {'.', kVkOemPeriod},
    {'>', kVkOemPeriod},
    {'/', kVkOem2},
    {'?', kVkOem2},
    {'`', kVkOem3},
    {'~', kVkOem3},
    {'[', kVkOem4},
    {'{', kVkOem4},
    {'\\', kVkOem5},
    {'|', kVkOem5},
    {']', kVkOem6},
    {'}', kVkOem6},
    {'\'', kVkOem7},
    {'"', kVkOem7},
    // Shifted digits of the US layout.
    {'!', '1'},
    {'@', '2'},
    {'#', '3'},
    {'$', '4'},
    {'%', '5'},
    {'^', '6'},
    {'&', '7'},
    {'*', '8'},
    {'(', '9'},
    {')', '0'},
};

}  // namespace

uint32_t VirtualKeyFromKeysym(uint32_t keysym) {
  // Both cases share the capital's code: 'a' (0x61) gives 0x41, so Shift has to be tracked
  // separately.
  if (keysym >= 'a' && keysym <= 'z') return keysym - 'a' + 'A';
  if (keysym >= 'A' && keysym <= 'Z') return keysym;
  if (keysym >= '0' && keysym <= '9') return keysym;
  if (keysym >= 0xFFB0 && keysym <= 0xFFB9) return kVkNumpad0 + (keysym - 0xFFB0);
  // The last symbol, 0xFFD5, is 23 past the first and gives 0x70 + 0x17 = 0x87.
  if (keysym >= 0xFFBE && keysym <= 0xFFD5) return kVkF1 + (keysym - 0xFFBE);  // F1 to F24
  // The first matching row wins, so a duplicate keysym further down would have no effect.
  for (const KeyPair& k : kNamedKeys) {
    if (k.keysym == keysym) return k.vk;
  }
  return 0;
}

uint32_t CodePointFromKeysym(uint32_t keysym) {
  // The gap from 0x7F to 0x9F keeps control codes from being typed as text.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
  if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) {
    uint32_t cp = keysym - 0x01000000;
    // A lone surrogate is no character, so it yields 0; 0x010020AC passes and yields 0x20AC.
    return (cp >= 0xD800 && cp <= 0xDFFF) ? 0 : cp;
  }
  switch (keysym) {
    case 0xFF08: return 0x08;  // BackSpace
    case 0xFF09:
    case 0xFE20: return 0x09;  // Tab, ISO_Left_Tab
    case 0xFF0D:
    case 0xFF8D: return 0x0D;  // Return, KP_Enter
    case 0xFF1B: return 0x1B;  // Escape
    case 0xFF80: return ' ';   // KP_Space
    case 0xFFAA: return '*';
    case 0xFFAB: return '+';
    case 0xFFAC: return ',';
    case 0xFFAD: return '-';
    case 0xFFAE: return '.';
    case 0xFFAF: return '/';
    case 0xFFBD: return '=';
    default: break;
  }
  if (keysym >= 0xFFB0 && keysym <= 0xFFB9) return '0' + (keysym - 0xFFB0);
  return 0;
}

size_t EncodeUtf16(uint32_t cp, char16_t out[2]) {
  // Nothing is written to out on this path. Code point 0 is not refused: it becomes one zero unit,
  // so a caller must drop a "no character" result first.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  if (cp < 0x10000) {
    out[0] = static_cast<char16_t>(cp);
    return 1;
  }
  // The remaining 20 bits split into two tens: 0x1F600 leaves 0xF600, whose halves 0x3D and 0x200
  // give 0xD83D and 0xDE00.
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

}  // namespace plat
