#include "base/ModuleHooks.h"
#include "base/TimeFunctions.h"

namespace {

// The tick at library start-up, kept for diagnostics.
uint64_t g_startTick = 0;

}  // namespace

void TimeModuleInit(YHINSTANCE) { g_startTick = TimeGetTickCount(); }
void TimeModuleTerm() {}
