#include "base/ModuleHooks.h"
#include "base/PostedCallback.h"
#include "base/ThreadTimer.h"

void TimerModuleInit(YHINSTANCE) { TimerListCreate(); }

// Nothing posted or scheduled outlives the library: waiting timers and records are freed unrun.
void TimerModuleTerm() {
  TimerListDestroy();
  FreeQueuedPostedCallbacks();
}
