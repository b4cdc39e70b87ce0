// Our edit window: a text field of the window layer with a caret, the editing keys, and the
// filters of its style (digits only, upper or lower case, a password's stars, several lines).
// Typing reaches it as key and character messages while it has the focus; a press gives it the
// focus and puts the caret under the pointer. Every change of its text is reported to the parent
// as kMsgCommand with kEditChanged in the high word of wparam, the id in the low word and the
// edit in lparam.
#pragma once

#include <cstdint>

#include "platform/window/Window.h"

namespace plat {

constexpr const char* kEditClassName = "EDIT";

// Style bits, passed to CreateChildWindow as the creation parameter (a number, not a pointer).
constexpr uint32_t kEditMultiLine = 0x0004;
constexpr uint32_t kEditUpperCase = 0x0008;
constexpr uint32_t kEditLowerCase = 0x0010;
constexpr uint32_t kEditPassword = 0x0020;
constexpr uint32_t kEditWantReturn = 0x1000;  // Enter starts a new line (with kEditMultiLine)
constexpr uint32_t kEditNumber = 0x2000;      // typed characters other than 0-9 are refused

// Messages of the edit window.
constexpr uint32_t kMsgSetText = 0x000C;        // lparam: const char16_t*, terminated (null: empty)
constexpr uint32_t kMsgGetText = 0x000D;        // wparam: room in units with the terminator;
                                                // lparam: char16_t*; returns the units copied
constexpr uint32_t kMsgGetTextLength = 0x000E;  // returns the length in units
// kMsgSetFont: wparam is a plat::Font* (borrowed; it must outlive the edit), lparam 1 repaints.
constexpr uint32_t kMsgEditGetCaret = 0x00B0;  // returns the caret's index in the text

// Registers the class with the open window system unless it is there; false without a system.
bool EnsureEditClass();

// The case folds the edit applies (ASCII and Latin-1 letters).
char16_t EditUpperCase(char16_t c);
char16_t EditLowerCase(char16_t c);

}  // namespace plat
