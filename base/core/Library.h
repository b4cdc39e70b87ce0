// The library's start-up and shutdown frame: seventeen module hooks called in a fixed order at
// start and in exactly the reverse order at exit.
#pragma once

#include "base/core/YTypes.h"

// The slots, in start-up order.
enum YLibraryModule {
  YMOD_MEMORY = 1,
  YMOD_WINDOW_MANAGER,
  YMOD_APPLICATION,
  YMOD_STRING_UTILS,
  YMOD_TEXT_CONVERSION,
  YMOD_STRINGS,
  YMOD_TIMER_LIST,
  YMOD_START_TICK,
  YMOD_FILES,
  YMOD_IMAGES,
  YMOD_GRAPHICS,
  YMOD_THREADS,
  YMOD_WINDOW_CLASS,
  YMOD_DRAWABLE_XML,
  YMOD_POPUP_MENUS,
  YMOD_MEDIA,
  YMOD_DRAWABLE_CACHE,
  YMOD_COUNT = YMOD_DRAWABLE_CACHE
};

using YModuleInitFn = void (*)(YHINSTANCE instance);
using YModuleTermFn = void (*)();

// Installs the hooks of one slot (1..17); a null hook is skipped. Returns 0 for a bad slot.
int LibrarySetModuleHooks(int slot, YModuleInitFn init, YModuleTermFn term);
// Reads the hooks of one slot; returns 0 for a bad slot.
int LibraryGetModuleHooks(int slot, YModuleInitFn* init, YModuleTermFn* term);
// Puts back the hooks that base/ itself provides, and empties the other slots.
void LibraryResetModuleHooks();

void LibraryInit(YHINSTANCE instance);
void LibraryShutdown();

const YWCHAR* GetLibraryVersion();
