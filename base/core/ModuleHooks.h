// Start-up and shutdown hooks of the library modules that live in base/ and keep state. Other
// libraries install theirs with LibrarySetModuleHooks.
#pragma once

#include "base/core/YTypes.h"

void TextModuleTerm();
void TimerModuleInit(YHINSTANCE instance);
void TimerModuleTerm();
