// Virtual keys to the toolkit's key codes: a fixed 256-entry table, read only inside its bounds.
#include "ui/windows/YWndTypes.h"

namespace {

struct KeyTable {
  uint8_t codes[256] = {};

  constexpr KeyTable() {
    codes[0x08] = YK_BACK;
    codes[0x09] = YK_TAB;
    codes[0x0D] = YK_ENTER;
    codes[0x10] = codes[0xA0] = codes[0xA1] = YK_SHIFT;
    codes[0x11] = codes[0xA2] = codes[0xA3] = YK_CONTROL;
    codes[0x12] = codes[0xA4] = codes[0xA5] = YK_ALT;
    codes[0x1B] = YK_ESCAPE;
    codes[0x20] = YK_SPACE;
    codes[0x21] = YK_PAGE_UP;
    codes[0x22] = YK_PAGE_DOWN;
    codes[0x23] = YK_END;
    codes[0x24] = YK_HOME;
    codes[0x25] = YK_LEFT;
    codes[0x26] = YK_UP;
    codes[0x27] = YK_RIGHT;
    codes[0x28] = YK_DOWN;
    codes[0x2D] = YK_INSERT;
    codes[0x2E] = YK_DELETE;
    for (int vk = 0x30; vk <= 0x39; ++vk) codes[vk] = static_cast<uint8_t>(vk);
    for (int vk = 0x41; vk <= 0x5A; ++vk) codes[vk] = static_cast<uint8_t>(vk);
    for (int vk = 0x60; vk <= 0x87; ++vk) codes[vk] = static_cast<uint8_t>(vk);
    codes[0xBA] = YK_SEMICOLON;
    codes[0xBB] = YK_PLUS;
    codes[0xBC] = YK_COMMA;
    codes[0xBD] = YK_MINUS;
    codes[0xBE] = YK_PERIOD;
    codes[0xBF] = YK_SLASH;
    codes[0xC0] = YK_GRAVE;
    codes[0xDB] = YK_LBRACKET;
    codes[0xDC] = YK_BACKSLASH;
    codes[0xDD] = YK_RBRACKET;
    codes[0xDE] = YK_QUOTE;
  }
};

constexpr KeyTable kKeys;

}  // namespace

int WndKeyMap(uintptr_t virtualKey) { return virtualKey < 256 ? kKeys.codes[virtualKey] : 0; }
