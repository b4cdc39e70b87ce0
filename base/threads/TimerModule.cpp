#include "base/core/ModuleHooks.h"
#include "base/threads/PostedCallback.h"
#include "base/threads/ThreadTimer.h"

void TimerModuleInit(YHINSTANCE) { TimerListCreate(); }

// Nothing posted or scheduled outlives the library: waiting timers and records are freed unrun.
void TimerModuleTerm() {
  TimerListDestroy();
  FreeQueuedPostedCallbacks();
}
