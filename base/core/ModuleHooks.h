// Start-up and shutdown hooks of the library modules that live in base/. The modules of the
// toolkit and the players install theirs with LibrarySetModuleHooks.
#pragma once

#include "base/core/YTypes.h"

void MemModuleInit(YHINSTANCE instance);
void MemModuleTerm();
void StrUtilModuleInit(YHINSTANCE instance);
void StrUtilModuleTerm();
void TextModuleInit(YHINSTANCE instance);
void TextModuleTerm();
void StrModuleInit(YHINSTANCE instance);
void StrModuleTerm();
void TimerModuleInit(YHINSTANCE instance);
void TimerModuleTerm();
void TimeModuleInit(YHINSTANCE instance);
void TimeModuleTerm();
void FileModuleInit(YHINSTANCE instance);
void FileModuleTerm();
void ThreadModuleInit(YHINSTANCE instance);
void ThreadModuleTerm();
