#include "base/core/ModuleHooks.h"

// Threads keep no module state: each CYThread object owns its own thread.
void ThreadModuleInit(YHINSTANCE) {}
void ThreadModuleTerm() {}
