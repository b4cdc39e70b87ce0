#include "base/core/Library.h"

#include "base/core/ModuleHooks.h"

namespace {

struct ModuleHooks {
  YModuleInitFn init;
  YModuleTermFn term;
};

// Slot 0 is unused so that the table reads in the slot numbers of YLibraryModule. The modules of
// base/ that keep no state (memory, string utilities, strings, the start tick, files, threads)
// have no hooks.
constexpr ModuleHooks kBaseHooks[YMOD_COUNT + 1] = {
    {nullptr, nullptr},
    {nullptr, nullptr},  // memory
    {nullptr, nullptr},  // window manager
    {nullptr, nullptr},  // application module
    {nullptr, nullptr},  // string utilities
    {nullptr, TextModuleTerm},
    {nullptr, nullptr},  // strings
    {TimerModuleInit, TimerModuleTerm},
    {nullptr, nullptr},  // start tick
    {nullptr, nullptr},  // files
    {nullptr, nullptr},  // images
    {nullptr, nullptr},  // graphics and device metrics
    {nullptr, nullptr},  // threads
    {nullptr, nullptr},  // library window class
    {nullptr, nullptr},  // drawable XML
    {nullptr, nullptr},  // pop-up menus
    {nullptr, nullptr},  // media
    {nullptr, nullptr},  // drawable cache
};

ModuleHooks g_hooks[YMOD_COUNT + 1] = {
    kBaseHooks[0],  kBaseHooks[1],  kBaseHooks[2],  kBaseHooks[3],  kBaseHooks[4],  kBaseHooks[5],
    kBaseHooks[6],  kBaseHooks[7],  kBaseHooks[8],  kBaseHooks[9],  kBaseHooks[10], kBaseHooks[11],
    kBaseHooks[12], kBaseHooks[13], kBaseHooks[14], kBaseHooks[15], kBaseHooks[16], kBaseHooks[17],
};

bool ValidSlot(int slot) { return slot >= 1 && slot <= YMOD_COUNT; }

}  // namespace

int LibrarySetModuleHooks(int slot, YModuleInitFn init, YModuleTermFn term) {
  if (!ValidSlot(slot)) return 0;
  g_hooks[slot] = {init, term};
  return 1;
}

int LibraryGetModuleHooks(int slot, YModuleInitFn* init, YModuleTermFn* term) {
  if (!ValidSlot(slot)) return 0;
  if (init) *init = g_hooks[slot].init;
  if (term) *term = g_hooks[slot].term;
  return 1;
}

void LibraryResetModuleHooks() {
  for (int slot = 0; slot <= YMOD_COUNT; ++slot) g_hooks[slot] = kBaseHooks[slot];
}

void LibraryInit(YHINSTANCE instance) {
  for (int slot = 1; slot <= YMOD_COUNT; ++slot) {
    if (g_hooks[slot].init) g_hooks[slot].init(instance);
  }
}

void LibraryShutdown() {
  for (int slot = YMOD_COUNT; slot >= 1; --slot) {
    if (g_hooks[slot].term) g_hooks[slot].term();
  }
}

const YWCHAR* GetLibraryVersion() { return u"V1.0.0"; }
