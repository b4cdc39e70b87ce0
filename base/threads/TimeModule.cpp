#include "base/core/ModuleHooks.h"
#include "base/threads/TimeFunctions.h"

namespace {

// The tick at library start-up, kept for diagnostics.
uint64_t g_startTick = 0;

}  // namespace

void TimeModuleInit(YHINSTANCE) { g_startTick = TimeGetTickCount(); }
void TimeModuleTerm() {}
